#pragma once
// Small builders for the workshop's screen-space panels: placed rectangles, images, texts and
// push buttons of the game's look (shadow, base and a raised face with a caption), which click
// when pressed.
#include <string>

#include "audio/ButtonSound.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/Widgets.h"
#include "ui/TapButton.h"

namespace Racer::Scenes::PanelKit {

using Widgets::AddImage;
using Widgets::Place;
Platform::UI::Text* AddText(Platform::Transform& parent, const std::string& name, const std::string& text, int size,
                            Platform::Vector2 anchor, Platform::Vector2 pos, Platform::Vector2 box,
                            Platform::Color color = Platform::Color::white(), bool bold = true);

// The look of a push button on `root` (already placed): its face, base, shadow and caption.
void DressButton(TapButton& b, Platform::Color face, const std::string& caption, Platform::Vector2 size, int fontSize);

// A button of type B (a TapButton) placed at `pos` under `anchor`.
template <class B>
B* AddButton(Platform::Transform& parent, const std::string& name, const std::string& caption, Platform::Color face,
             Platform::Vector2 anchor, Platform::Vector2 pos, Platform::Vector2 size, int fontSize = 40) {
    Platform::GameObject* go = Platform::GameObject::Create(name, &parent);
    Place(go, anchor, pos, size);
    B* b = go->AddComponent<B>();
    DressButton(*b, face, caption, size, fontSize);
    go->AddComponent<ButtonSound>()->button = b;
    return b;
}

}  // namespace Racer::Scenes::PanelKit
