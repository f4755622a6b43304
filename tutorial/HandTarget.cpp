#include "tutorial/HandTarget.h"

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"

namespace Racer {

namespace {
Platform::UI::RectTransform* ParentRect(Platform::UI::RectTransform& r) {
    Platform::Transform* p = r.transform().parent();
    return p ? p->gameObject().GetComponent<Platform::UI::RectTransform>() : nullptr;
}

// Whether `a` and `b` are laid out in the same frame: parents that cover the same rectangle of
// the screen.
bool SameFrame(Platform::UI::RectTransform& a, Platform::UI::RectTransform& b) {
    Platform::UI::RectTransform* pa = ParentRect(a);
    Platform::UI::RectTransform* pb = ParentRect(b);
    return pa && pb && (pa == pb || pa->GetWorldCorners() == pb->GetWorldCorners());
}
}  // namespace

void HandTarget::Follow() {
    auto* own = GetComponent<Platform::UI::RectTransform>();
    if (Platform::UI::RectTransform* c = control ? control() : nullptr)
        if (own) Put(*own, *c, offset);
}

void HandTarget::Put(Platform::UI::RectTransform& r, Platform::UI::RectTransform& control, Platform::Vector2 offset) {
    if (SameFrame(r, control) && control.anchorMin == control.anchorMax) {
        // The control's own placement, so the two are laid out by the same sums.
        r.SetAnchors(control.anchorMin, control.anchorMax);
        r.anchoredPosition = control.anchoredPosition + offset;
        return;
    }
    // Laid out first: the layout keeps a move of the Transform only from its second pass on, and
    // the parents' Transforms must be where the layout puts them.
    r.UpdateLayout();
    Platform::Transform& t = r.transform();
    const Platform::Vector3 scale = t.parent() ? t.parent()->lossyScale() : Platform::Vector3(1);
    t.SetPosition(control.position() + Platform::Vector3(offset.x * scale.x, offset.y * scale.y, 0));
}

}  // namespace Racer
