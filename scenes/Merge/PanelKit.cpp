#include "scenes/Merge/PanelKit.h"

#include "platform/ui/Shadow.h"
#include "platform/ui/Sprite.h"

namespace Racer::Scenes::PanelKit {

using namespace Platform;
using namespace Platform::UI;

RectTransform* Place(GameObject* go, Vector2 anchor, Vector2 pos, Vector2 size) {
    auto* rt = go->GetComponent<RectTransform>();
    if (!rt) rt = go->AddComponent<RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
}

Image* AddImage(Transform& parent, const std::string& name, const char* sprite, Color color, Vector2 anchor,
                Vector2 pos, Vector2 size) {
    auto* go = GameObject::Create(name, &parent);
    Place(go, anchor, pos, size);
    auto* img = go->AddComponent<Image>();
    img->color = color;
    if (sprite) img->sprite = Sprites::Get(sprite);
    if (sprite && std::string(sprite) == "rounded") img->type = Image::Type::Sliced;
    img->preserveAspect = img->type == Image::Type::Simple && sprite != nullptr;
    img->raycastTarget = false;
    return img;
}

Text* AddText(Transform& parent, const std::string& name, const std::string& text, int size, Vector2 anchor,
              Vector2 pos, Vector2 box, Color color, bool bold) {
    auto* go = GameObject::Create(name, &parent);
    Place(go, anchor, pos, box);
    auto* t = go->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->alignment = TextAnchor::MiddleCenter;
    t->color = color;
    t->raycastTarget = false;
    if (bold) t->fontStyle = FontStyle::Bold;
    return t;
}

void DressButton(TapButton& b, Color face, const std::string& caption, Vector2 size, int fontSize) {
    Transform& root = b.transform();
    const float h = b.buttonHeight;
    const Vector2 body(size.x, size.y - h);
    b.shadow = AddImage(root, "Shadow", "rounded", Color(0, 0, 0, 0.3f), {0.5f, 0.5f}, {0, -0.67f * h - h}, body);
    b.bottom = AddImage(root, "Bottom", "rounded", face, {0.5f, 0.5f}, {0, -h}, body);
    b.top = AddImage(root, "Top", "rounded", face, {0.5f, 0.5f}, {0, 0}, body);
    b.top->rectTransform().anchoredPosition = {0, h};
    auto* label = AddText(b.top->transform(), "Label", caption, fontSize, {0.5f, 0.5f}, {0, 0}, body);
    label->gameObject().AddComponent<Shadow>()->effectDistance = {2, -2};
    b.label = label;
    b.SetTint(face);
}

}  // namespace Racer::Scenes::PanelKit
