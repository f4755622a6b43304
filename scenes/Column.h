#pragma once
// Every scene's interface is laid out for a portrait phone. Its root panel keeps to a centred
// column no wider than 9:16 and scales with the column's width, so the same panel holds from a
// tall phone (a longer column: panels anchored to the top and bottom edges move apart) to a
// tablet or a desktop window (a portrait column in the middle, the world drawn at the sides).
#include "platform/ui/Canvas.h"

namespace Racer::Scenes {

inline constexpr float kColumnAspect = 9.0f / 16.0f;

inline Platform::UI::Canvas& UsePortraitColumn(Platform::UI::Canvas& canvas) {
    canvas.maxAspect = kColumnAspect;
    canvas.matchWidthOrHeight = 0;
    return canvas;
}

}  // namespace Racer::Scenes
