/*
 * Builds UI objects under a parent. The image and caption helpers create the object, hand it to
 * Place for its rectangle, then add the graphic and copy the style onto it.
 */
#include "platform/ui/Widgets.h"

#include "platform/ui/Sprite.h"

namespace Platform::UI::Widgets {

RectTransform* Place(GameObject* go, Vector2 anchor, Vector2 pos, Vector2 size) {
    auto* rt = go->GetComponent<RectTransform>();
    if (!rt) rt = go->AddComponent<RectTransform>();
    // Both anchors sit at one point, so sizeDelta is the full size rather than a margin added to a
    // stretched parent.
    rt->SetAnchors(anchor, anchor);
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
}

Image* AddImage(Transform& parent, const std::string& name, const char* sprite, Color color, Vector2 anchor,
                Vector2 pos, Vector2 size, const ImageStyle& style) {
    auto* go = GameObject::Create(name, &parent);
    Place(go, anchor, pos, size);
    auto* img = go->AddComponent<Image>();
    img->color = color;
    if (sprite) img->sprite = Sprites::Get(sprite);
    if (sprite && std::string(sprite) == "rounded") img->type = Image::Type::Sliced;
    // Relies on the type set just above: "rounded" has become Sliced and so fills the rectangle
    // even with keepAspect true, and a null sprite leaves the flag false.
    img->preserveAspect = style.keepAspect && img->type == Image::Type::Simple && sprite != nullptr;
    img->raycastTarget = style.takesTouches;
    return img;
}

Text* AddText(Transform& parent, const std::string& name, const std::string& text, int size, Vector2 anchor,
              Vector2 pos, Vector2 box, const TextStyle& style) {
    auto* go = GameObject::Create(name, &parent);
    Place(go, anchor, pos, box);
    auto* t = go->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->alignment = style.align;
    t->color = style.color;
    t->raycastTarget = false;
    if (style.bold) t->fontStyle = FontStyle::Bold;
    return t;
}

}  // namespace Platform::UI::Widgets
