#pragma once
// Reading the data assets shipped in the repository's assets/ folder.
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Types.h"

namespace Racer {

namespace EnvironmentAssets {
// BR_ASSET_DIR + "/" + relative.
std::string PathOf(const std::string& relative);
// The file's text, or none when it cannot be read.
std::optional<std::string> ReadText(const std::string& relative);
}  // namespace EnvironmentAssets

namespace EnvironmentAssets {
// A colour from 3 or 4 components 0..1; none for anything else.
std::optional<Platform::Color> ColorOf(const std::vector<float>& c);
}  // namespace EnvironmentAssets

}  // namespace Racer
