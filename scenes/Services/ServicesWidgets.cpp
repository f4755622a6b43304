/*
 * Wraps the shared Widgets for the Services panels, taking the anchor last so that it can default
 * to the centre. AddButton draws its layers with these wrappers first and then hands them to a
 * TapButton.
 */
#include "scenes/Services/ServicesWidgets.h"

#include "audio/ButtonSound.h"
#include "platform/ui/Shadow.h"

namespace Racer {

namespace Scenes::Services {

using namespace Platform;
using namespace Platform::UI;

Image* AddImage(Transform& parent, const std::string& name, const char* sprite, Color color, Vector2 pos, Vector2 size,
                Vector2 anchor) {
    return Widgets::AddImage(parent, name, sprite, color, anchor, pos, size);
}

Text* AddText(Transform& parent, const std::string& name, const std::string& text, int size, Vector2 pos, Vector2 box,
              TextAnchor align, Vector2 anchor) {
    return Widgets::AddText(parent, name, text, size, anchor, pos, box, {Color::white(), false, align});
}

TapButton* AddButton(Transform& parent, const std::string& caption, Color tint, Vector2 pos, Vector2 size,
                     int fontSize) {
    auto* root = GameObject::Create(caption + " Button", &parent);
    Place(root, {0.5f, 0.5f}, pos, size);
    // The face is 8 shorter than the button to leave room for the base and shadow showing below. A
    // button 100 tall has a face of 92, reaching from 46 down to -46, with the base ending at -52
    // and the shadow at -56.
    const Vector2 face(size.x, size.y - 8);
    auto* shadow = AddImage(root->transform(), "Shadow", "rounded", Color(0, 0, 0, 0.3f), {0, -10}, face);
    auto* bottom = AddImage(root->transform(), "Bottom", "rounded", tint, {0, -6}, face);
    auto* top = AddImage(root->transform(), "Top", "rounded", tint, {0, 0}, face);
    // A child of the top face, so the caption moves with it.
    auto* label = AddText(top->transform(), "Label", caption, fontSize, {0, 0}, face);
    label->fontStyle = FontStyle::Bold;
    label->gameObject().AddComponent<Shadow>()->effectDistance = {2, -2};
    auto* button = root->AddComponent<TapButton>();
    button->top = top;
    button->bottom = bottom;
    button->shadow = shadow;
    button->label = label;
    // The faces already carry the tint, so the field is set without a repaint.
    button->_tint = tint;
    root->AddComponent<ButtonSound>()->button = button;
    return button;
}

}  // namespace Scenes::Services

}  // namespace Racer
