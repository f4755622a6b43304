#pragma once

namespace Racer {
// A screen panel that shows every kind of interface element once, for eyeballing the look.

namespace Scenes {

// Adds a canvas with the gallery panel to the scene being built (or the active scene).
void BuildGalleryPanel();

}  // namespace Scenes

}  // namespace Racer
