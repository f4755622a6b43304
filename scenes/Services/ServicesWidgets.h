#pragma once
// The building blocks of the Services scene's panels: placed rectangles, images, texts and
// push buttons drawn like the game's.
#include <string>

#include "platform/math/Types.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/Widgets.h"
#include "ui/TapButton.h"

namespace Racer {

namespace Scenes::Services {

using Widgets::Place;
// `sprite` names a procedural sprite ("rounded" is 9-sliced); none draws plain colour.
Platform::UI::Image* AddImage(Platform::Transform& parent, const std::string& name, const char* sprite,
                              Platform::Color color, Platform::Vector2 pos, Platform::Vector2 size,
                              Platform::Vector2 anchor = {0.5f, 0.5f});
Platform::UI::Text* AddText(Platform::Transform& parent, const std::string& name, const std::string& text, int size,
                            Platform::Vector2 pos, Platform::Vector2 box,
                            Platform::TextAnchor align = Platform::TextAnchor::MiddleCenter,
                            Platform::Vector2 anchor = {0.5f, 0.5f});
// A push button of `size` with a shadow, a base, a raised face tinted `tint` and a caption.
TapButton* AddButton(Platform::Transform& parent, const std::string& caption, Platform::Color tint,
                     Platform::Vector2 pos, Platform::Vector2 size, int fontSize = 44);

}  // namespace Scenes::Services

}  // namespace Racer
