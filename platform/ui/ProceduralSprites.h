#pragma once
// The interface's pictures, drawn from signed distances with one pixel of antialiasing.
// Shapes are white (or tinted where the picture needs more than one tone) so an image's colour
// tints them.
#include <memory>

#include "platform/ui/Sprite.h"

namespace Platform::UI::ProceduralSprites {

// A rounded rectangle, 9-sliced with the corner radius as border.
std::shared_ptr<Sprite> RoundedRect(int size = 64, float radius = 24);
std::shared_ptr<Sprite> Circle(int size = 128);
std::shared_ptr<Sprite> Ring(int size = 128, float thickness = 14);
std::shared_ptr<Sprite> Padlock(int size = 128);
// A play triangle cut out of a rounded square.
std::shared_ptr<Sprite> AdBadge(int size = 128);
std::shared_ptr<Sprite> Coin(int size = 128);
std::shared_ptr<Sprite> Star(int size = 128);
// A hand pointing up with its index finger.
std::shared_ptr<Sprite> Hand(int size = 128);
std::shared_ptr<Sprite> Nitro(int size = 128);
// Chequered flag stripes: cells x cells squares, opaque black and white.
std::shared_ptr<Sprite> Checker(int size = 64, int cells = 8);

}  // namespace Platform::UI::ProceduralSprites
