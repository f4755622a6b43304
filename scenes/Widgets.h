#pragma once
// The screen-space building blocks every scene's panels start from: a placed rectangle, an image
// of a procedural sprite and a caption. The scenes' own kits (workshop, race, settings, services,
// gallery) add their buttons and looks on top of these.
#include <string>

#include "platform/math/Types.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Racer::Scenes::Widgets {

// Gives `go` a rectangle (made if it has none) of `size`, at `pos` from the one anchor point.
Platform::UI::RectTransform* Place(Platform::GameObject* go, Platform::Vector2 anchor, Platform::Vector2 pos,
                                   Platform::Vector2 size);

// An image that takes no touches. `sprite` names a procedural sprite: "rounded" is 9-sliced,
// any other keeps its aspect; none draws plain colour.
Platform::UI::Image* AddImage(Platform::Transform& parent, const std::string& name, const char* sprite,
                              Platform::Color color, Platform::Vector2 anchor, Platform::Vector2 pos,
                              Platform::Vector2 size);

struct TextStyle {
    Platform::Color color = Platform::Color::white();
    bool bold = true;
    Platform::TextAnchor align = Platform::TextAnchor::MiddleCenter;
};

// A caption in `box` that takes no touches.
Platform::UI::Text* AddText(Platform::Transform& parent, const std::string& name, const std::string& text, int size,
                            Platform::Vector2 anchor, Platform::Vector2 pos, Platform::Vector2 box,
                            const TextStyle& style = {});

}  // namespace Racer::Scenes::Widgets
