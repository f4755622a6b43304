/*
 * Builds the race panels' images, texts and push buttons by forwarding to the shared Widgets and
 * adding this scene's look. AddImage turns aspect keeping off, and AddButton stacks three such
 * images under one object, hangs the caption on the raised one and hands them all to a TapButton.
 */
#include "scenes/Race/RaceWidgets.h"

#include "audio/ButtonSound.h"
#include "platform/ui/Shadow.h"

namespace Racer::Scenes::RaceWidgets {

using namespace Platform;
using namespace Platform::UI;

Image* AddImage(Transform& parent, const std::string& name, const char* sprite, Color color, Vector2 anchor,
                Vector2 pos, Vector2 size) {
    Image* img = Widgets::AddImage(parent, name, sprite, color, anchor, pos, size);
    img->preserveAspect = false;
    return img;
}

Text* AddText(Transform& parent, const std::string& name, const std::string& text, int size, Vector2 anchor,
              Vector2 pos, Vector2 box, Color color) {
    return Widgets::AddText(parent, name, text, size, anchor, pos, box, {color});
}

TapButton* AddButton(Transform& parent, const std::string& name, const std::string& caption, Color face, Vector2 anchor,
                     Vector2 pos, Vector2 size, int fontSize) {
    GameObject* go = GameObject::Create(name, &parent);
    Place(go, anchor, pos, size);
    auto* b = go->AddComponent<TapButton>();
    const float h = b->buttonHeight;
    // The body gives up h of the height and the faces sit h above and below the centre. With
    // size.y 100 and h 10 the body is 90 tall, the top is centred at 10, the bottom at -10 and the
    // shadow at -16.7.
    const Vector2 body(size.x, size.y - h);
    b->shadow =
        AddImage(go->transform(), "Shadow", "rounded", Color(0, 0, 0, 0.3f), {0.5f, 0.5f}, {0, -0.67f * h - h}, body);
    float hue, s, v;
    // Going through HSV darkens the base to 70% brightness while keeping the face's hue and
    // saturation.
    Color::RGBToHSV(face, hue, s, v);
    b->bottom =
        AddImage(go->transform(), "Bottom", "rounded", Color::HSVToRGB(hue, s, v * 0.7f), {0.5f, 0.5f}, {0, -h}, body);
    b->top = AddImage(go->transform(), "Top", "rounded", face, {0.5f, 0.5f}, {0, h}, body);
    auto* label = AddText(b->top->transform(), "Label", caption, fontSize, {0.5f, 0.5f}, {0, 0}, body);
    label->gameObject().AddComponent<Shadow>()->effectDistance = {2, -2};
    b->label = label;
    b->SetTint(face);
    go->AddComponent<ButtonSound>()->button = b;
    return b;
}

}  // namespace Racer::Scenes::RaceWidgets
