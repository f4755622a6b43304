/*
 * Turns a path relative to the asset folder into file text, and a list of floats into a colour;
 * both answer with an empty optional when they cannot.
 */
#include "world/EnvironmentAssets.h"

#include <fstream>
#include <sstream>

#ifndef BR_ASSET_DIR
// A build may define its own folder; this fallback is relative to the working directory of the
// process.
#define BR_ASSET_DIR "assets"
#endif

namespace Racer {

namespace EnvironmentAssets {

std::string PathOf(const std::string& relative) {
    return std::string(BR_ASSET_DIR) + "/" + relative;
}

std::optional<std::string> ReadText(const std::string& relative) {
    std::ifstream in(PathOf(relative), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return s.str();
}

}  // namespace EnvironmentAssets

namespace EnvironmentAssets {
std::optional<Platform::Color> ColorOf(const std::vector<float>& c) {
    if (c.size() != 3 && c.size() != 4) return std::nullopt;
    return Platform::Color(c[0], c[1], c[2], c.size() == 4 ? c[3] : 1.0f);
}
}  // namespace EnvironmentAssets

}  // namespace Racer
