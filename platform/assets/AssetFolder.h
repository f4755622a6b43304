#pragma once
// Where the data assets are. The folder is chosen, first match wins, from
//   1. the command line (--asset-dir DIR), given to Assets::SetFolder;
//   2. the environment variable BR_ASSET_DIR;
//   3. a folder next to the executable: share/blueprint-racer/assets beside the binary's bin/
//      (an installed game: <prefix>/bin/blueprint-racer), then assets/ beside the binary (a build
//      tree, where the build links assets/ to the source folder's assets).
// Nothing is compiled in: a binary copied or installed anywhere finds the assets that travel
// with it, and a developer or a test points it elsewhere with 1 or 2.
#include <filesystem>
#include <string>
#include <vector>

namespace Platform {

struct AssetFolderChoice {
    std::filesystem::path folder;              // empty when nothing was found
    std::string source;                        // "--asset-dir", "BR_ASSET_DIR" or "next to the executable"
    std::vector<std::filesystem::path> tried;  // the folders looked at next to the executable
};

// The choice for the given command-line value (empty: not given), environment value (null or
// empty: not set) and executable path (empty: unknown). An explicit folder (1 or 2) is taken as
// given, even when it does not exist: the loads then say which file is missing where.
AssetFolderChoice LocateAssetFolder(const std::string& commandLine, const char* environment,
                                    const std::filesystem::path& executable);

// This process's executable, or empty when the system does not say.
std::filesystem::path ExecutablePath();

}  // namespace Platform
