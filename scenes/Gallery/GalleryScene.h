#pragma once
// A development scene that shows what the renderer can do: lit, fogged and bent meshes in
// tier colours, particles, a trail, a line arc and a camera. Not part of the game's flow.
#include "platform/math/Types.h"

namespace Racer {

namespace Scenes {

void BuildGallery();

// Layout facts the render tests check against.
namespace Gallery {
inline constexpr Platform::Color markerColor{1, 0, 0, 1};
inline const Platform::Vector3 markerPosition{0, 1.5f, 6};
inline const Platform::Vector3 markerSize{2.5f, 2.5f, 0.5f};
}  // namespace Gallery

}  // namespace Scenes

}  // namespace Racer
