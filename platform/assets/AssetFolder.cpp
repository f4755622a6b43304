#include "platform/assets/AssetFolder.h"

#include <system_error>

namespace Platform {

AssetFolderChoice LocateAssetFolder(const std::string& commandLine, const char* environment,
                                    const std::filesystem::path& executable) {
    AssetFolderChoice choice;
    if (!commandLine.empty()) {
        choice.folder = commandLine;
        choice.source = "--asset-dir";
        return choice;
    }
    if (environment && *environment) {
        choice.folder = environment;
        choice.source = "BR_ASSET_DIR";
        return choice;
    }
    choice.source = "next to the executable";
    if (executable.empty()) return choice;
    const std::filesystem::path bin = executable.parent_path();
    // Installed first: a build tree has no share/ beside its parent, an installed bin/ has no assets/.
    for (const auto& candidate : {bin.parent_path() / "share" / "blueprint-racer" / "assets", bin / "assets"}) {
        choice.tried.push_back(candidate);
        std::error_code ec;
        if (std::filesystem::is_directory(candidate, ec)) {
            choice.folder = candidate;
            return choice;
        }
    }
    return choice;
}

std::filesystem::path ExecutablePath() {
#ifdef __EMSCRIPTEN__
    // The page's data package holds assets/ at its root, as beside a binary there.
    return "/blueprint-racer";
#endif
    std::error_code ec;
    // Linux names the running binary here, whatever the working folder or how it was started.
    auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : p;
}

}  // namespace Platform
