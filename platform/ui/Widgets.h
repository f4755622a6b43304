#pragma once
// The screen-space building blocks every panel starts from: a placed rectangle, an image of a
// procedural sprite and a caption. The game's panel kits add their buttons and looks on top of
// these; the engine's own panels (the house advert) and the services' dialogs use them as they are.
#include <string>

#include "platform/math/Types.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Platform::UI::Widgets {

// Gives `go` a rectangle (made if it has none) of `size`, at `pos` from the one anchor point.
RectTransform* Place(GameObject* go, Vector2 anchor, Vector2 pos, Vector2 size);

struct ImageStyle {
    // A panel that covers what lies below (a dialog's box, an advert) takes the touches on it.
    bool takesTouches = false;
    // A simple (not sliced) sprite is drawn at its own aspect inside the rectangle.
    bool keepAspect = true;
};

// An image, by default one that takes no touches. `sprite` names a procedural sprite: "rounded"
// is 9-sliced, any other keeps its aspect (unless the style says otherwise); none draws plain
// colour.
Image* AddImage(Transform& parent, const std::string& name, const char* sprite, Color color, Vector2 anchor,
                Vector2 pos, Vector2 size, const ImageStyle& style = {});

struct TextStyle {
    Color color = Color::white();
    bool bold = true;
    TextAnchor align = TextAnchor::MiddleCenter;
};

// A caption in `box` that takes no touches.
Text* AddText(Transform& parent, const std::string& name, const std::string& text, int size, Vector2 anchor,
              Vector2 pos, Vector2 box, const TextStyle& style = {});

}  // namespace Platform::UI::Widgets
