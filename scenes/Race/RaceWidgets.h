#pragma once
// Small builders for the race scene's panels: placed rectangles, images, texts and push buttons
// (shadow, base and a raised face with a caption).
#include <string>

#include "platform/math/Types.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/Widgets.h"
#include "ui/TapButton.h"

namespace Racer::Scenes::RaceWidgets {

using Widgets::Place;
// As the shared image, but stretched to its rectangle whatever the sprite's aspect.
Platform::UI::Image* AddImage(Platform::Transform& parent, const std::string& name, const char* sprite,
                              Platform::Color color, Platform::Vector2 anchor, Platform::Vector2 pos,
                              Platform::Vector2 size);
Platform::UI::Text* AddText(Platform::Transform& parent, const std::string& name, const std::string& text, int size,
                            Platform::Vector2 anchor, Platform::Vector2 pos, Platform::Vector2 box,
                            Platform::Color color = Platform::Color::white());
TapButton* AddButton(Platform::Transform& parent, const std::string& name, const std::string& caption,
                     Platform::Color face, Platform::Vector2 anchor, Platform::Vector2 pos, Platform::Vector2 size,
                     int fontSize = 40);

}  // namespace Racer::Scenes::RaceWidgets
