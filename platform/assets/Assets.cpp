/*
 * Finds the asset folder on first use, builds paths under it and reads whole files as text. The
 * choice is kept until SetFolder is called again, and PathOf goes through folder(), so the first
 * path asked for may trigger the search and its log messages.
 */
#include "platform/assets/Assets.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>
#include <system_error>

namespace Platform {

void Assets::SetFolder(const std::string& commandLine) {
    commandLine_ = commandLine;
    chosen_ = false;
}

const std::filesystem::path& Assets::folder() {
    if (chosen_) return folder_;
    // Set before the search, so a failed one is remembered too: the error is logged once, and a
    // folder created later goes unnoticed until SetFolder.
    chosen_ = true;
    const AssetFolderChoice choice = LocateAssetFolder(commandLine_, std::getenv("BR_ASSET_DIR"), ExecutablePath());
    folder_ = choice.folder;
    if (folder_.empty()) {
        std::string tried;
        for (const auto& p : choice.tried) tried += (tried.empty() ? "" : ", ") + p.string();
        Log::Error("No asset folder found next to the executable (looked in " + (tried.empty() ? "nothing" : tried) +
                   "); set --asset-dir or BR_ASSET_DIR. The data assets fall back to their defaults");
        return folder_;
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(folder_, ec))
        Log::Error("Asset folder " + folder_.string() + " (from " + choice.source + ") is not a folder");
    return folder_;
}

std::filesystem::path Assets::PathOf(const std::string& relativePath) {
    const std::filesystem::path& base = folder();
    // No folder: a path that names the problem rather than one relative to the working folder.
    return base.empty() ? std::filesystem::path("<no asset folder>") / relativePath : base / relativePath;
}

// Judges the text alone, piece by piece between slashes: "cars/red.json" tests "cars", then
// "red.json". A leading, doubled or trailing slash leaves an empty piece, which is refused, as is
// "..".
bool Assets::IsInside(const std::string& relativePath) {
    std::string_view rest = relativePath;
    if (rest.empty()) return false;
    while (true) {
        const auto slash = rest.find('/');
        if (!AssetCheck::IsPlainName(rest.substr(0, slash))) return false;
        if (slash == std::string_view::npos) return true;
        rest.remove_prefix(slash + 1);
    }
}

std::optional<std::string> Assets::ReadText(const std::filesystem::path& file, std::string& error) {
    // With an error code these queries don't throw; a failed lookup counts as "not found".
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        error = "not found";
        return std::nullopt;
    }
    if (std::filesystem::is_directory(file, ec)) {
        error = "is a folder, not a file";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot be opened";
        return std::nullopt;
    }
    std::ostringstream s;
    s << in.rdbuf();
    // Tests the file stream, not `s`: an empty file sets the fail bit on `s` only, and so
    // correctly returns an empty text.
    if (in.bad()) {
        error = "cannot be read";
        return std::nullopt;
    }
    return s.str();
}

}  // namespace Platform
