/*
 * Sizes each root canvas to the screen, or to a centred column of it, then lays out the tree
 * below. ScaleFactorFor and ColumnFor are pure arithmetic; the instance methods feed them the
 * current Screen and the root's settings, so a nested canvas reports its root's scale.
 * ForceUpdateCanvases walks down from the active roots, handing each rectangle to the children
 * inside it.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Screen.h"
#include "platform/runtime/World.h"
#include "platform/ui/UIRenderer.h"

namespace Platform::UI {

float Canvas::ScaleFactorFor(const Vector2& screen, const Vector2& reference, float match) {
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
    const float m = std::clamp(match, 0.0f, 1.0f);
    const float lw = std::log2(screen.x / reference.x);
    const float lh = std::log2(screen.y / reference.y);
    // Blending the logs blends the ratios geometrically: screen 2160x1920 against reference
    // 1080x1920 gives lw = 1 and lh = 0, so match 0.5 yields 2^0.5, about 1.41.
    return std::exp2(lw + (lh - lw) * m);
}

bool Canvas::isRootCanvas() const {
    for (Transform* p = transform().parent(); p; p = p->parent())
        if (p->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    // No early exit: the last canvas found is the outermost one.
    for (Transform* p = transform().parent(); p; p = p->parent())
        if (auto* c = p->gameObject().GetComponent<Canvas>()) root = c;
    return root;
}

Rect Canvas::ColumnFor(const Vector2& screen, float maxAspect) {
    if (maxAspect <= 0 || screen.y <= 0 || screen.x <= screen.y * maxAspect) return {0, 0, screen.x, screen.y};
    // A 1920x1080 screen with maxAspect 0.5 gives w = 540 and x = 690.
    const float w = screen.y * maxAspect;
    return {(screen.x - w) * 0.5f, 0, w, screen.y};
}

Rect Canvas::column() { return ColumnFor(Screen::size(), rootCanvas()->maxAspect); }

float Canvas::scaleFactor() {
    Canvas* root = rootCanvas();
    return ScaleFactorFor(column().size(), root->referenceResolution, root->matchWidthOrHeight);
}

RectTransform& Canvas::rectTransform() {
    auto* rt = gameObject().GetComponent<RectTransform>();
    if (!rt) rt = gameObject().AddComponent<RectTransform>();
    return *rt;
}

void Canvas::Awake() {
    rectTransform();
    UIRenderer::InstallOverlay();
}

void Canvas::FitToScreen() {
    if (!isRootCanvas()) return;
    RectTransform& rt = rectTransform();
    const float s = scaleFactor();
    const Rect area = column();
    const Vector2 centre = area.center();
    rt.anchorMin = rt.anchorMax = Vector2(0, 0);
    rt.pivot = Vector2(0.5f, 0.5f);
    rt.anchoredPosition = centre;
    // Divided by s because localScale below multiplies it back to the column's pixel size.
    rt.sizeDelta = area.size() / s;
    Transform& t = transform();
    t.localPosition = Vector3(centre.x, centre.y, t.localPosition.z);
    t.localRotation = Math3D::Identity();
    t.localScale = Vector3(s, s, s);
    // Records this placement so the next layout doesn't take it for an outside move and fold it
    // into anchoredPosition.
    rt.lastWritten_ = centre;
    rt.lastParent_ = t.parent();
    rt.written_ = true;
}

std::vector<Canvas*> Canvas::ActiveRootCanvases() {
    std::vector<Canvas*> out;
    World* w = World::TryCurrent();
    if (!w) return out;
    for (Canvas* c : w->FindObjectsOfType<Canvas>())
        if (c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

namespace {
void LayoutChildren(Transform& t, const Rect& own) {
    for (Transform* c : t.children()) {
        if (!c->gameObject().activeInHierarchy()) continue;
        // A child without a RectTransform passes this zero rectangle down to its own children.
        Rect childRect{};
        if (auto* rt = c->gameObject().GetComponent<RectTransform>()) {
            rt->LayoutIn(own);
            childRect = rt->RectIn(own);
        }
        LayoutChildren(*c, childRect);
    }
}
}  // namespace

void Canvas::ForceUpdateCanvases() {
    // Asking for rect() also fits the root to Screen, so the walk starts from current sizes.
    for (Canvas* c : ActiveRootCanvases()) LayoutChildren(c->transform(), c->rectTransform().rect());
}

}  // namespace Platform::UI
