/*
 * Works out element rectangles from anchors, pivot and size, and keeps each Transform's x and y in
 * step with them. Queries go through SyncChain, which climbs to the topmost rectangle and then
 * places every element downwards, since a child needs its parent's finished rectangle. World-space
 * queries read the matrix only after that. SyncFromParent is the one place where a moved Transform
 * and anchoredPosition are reconciled.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>
#include <vector>

#include "platform/runtime/GameObject.h"
#include "platform/ui/Canvas.h"

namespace Platform::UI {

namespace {
// Only the parent's size matters here, because the result is relative to the element's own pivot.
// Anchors 0 to 1 in a 1080 wide parent with sizeDelta -40 give a width of 1040, and pivot 0.5 puts
// x at -520.
Rect ComputeRect(const RectTransform& r, const Rect& parent) {
    const Vector2 span = (r.anchorMax - r.anchorMin) * parent.size();
    const Vector2 size = span + r.sizeDelta;
    return Rect{-r.pivot.x * size.x, -r.pivot.y * size.y, size.x, size.y};
}

// Solves origin + u*ex + v*ey = p in the screen plane; false when the element is degenerate.
bool SolvePlane(const Matrix4x4& m, const Vector2& p, Vector2& out) {
    const Vector3 o(m * Vector4(0, 0, 0, 1));
    const Vector3 ex(m * Vector4(1, 0, 0, 0));
    const Vector3 ey(m * Vector4(0, 1, 0, 0));
    const float det = ex.x * ey.y - ey.x * ex.y;
    if (std::fabs(det) < 1e-12f) return false;
    const Vector2 d = p - Vector2(o.x, o.y);
    out = Vector2((d.x * ey.y - ey.x * d.y) / det, (ex.x * d.y - d.x * ex.y) / det);
    return true;
}
}  // namespace

Rect RectTransform::RectIn(const Rect& parent) const {
    return ComputeRect(*this, parent);
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    const Vector2 offsetMin(left, bottom);
    const Vector2 offsetMax(-right, -top);
    sizeDelta = offsetMax - offsetMin;
    // Moves the pivot so the insets hold for any pivot. Left 10 and right 30 give sizeDelta.x =
    // -40 and, with pivot 0.5, an x of -10, so the left edge lands 10 inside the parent.
    anchoredPosition = offsetMin + sizeDelta * pivot;
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const int a = axis == 0 ? 0 : 1;
    const Rect p = parentRect();
    const float parentSize = a == 0 ? p.width : p.height;
    // Takes off what the anchors already contribute: a size of 300 with anchors 0 to 1 in a 1080
    // wide parent stores -780.
    sizeDelta[a] = size - parentSize * (anchorMax[a] - anchorMin[a]);
}

Vector2 RectTransform::PivotInParent(const Rect& parent) const {
    const Vector2 aMin = parent.min() + anchorMin * parent.size();
    const Vector2 aMax = parent.min() + anchorMax * parent.size();
    return aMin + (aMax - aMin) * pivot + anchoredPosition;
}

// The first call has nothing to compare with, so anchoredPosition wins over whatever the Transform
// held. Later an exact comparison is enough, because an untouched Transform still holds the very
// floats stored in lastWritten_. If both were changed, the Transform's move wins.
void RectTransform::SyncFromParent(const Rect& parent) {
    Transform& t = transform();
    const Vector2 current(t.localPosition.x, t.localPosition.y);
    // Someone moved the Transform itself since our last write: keep that move.
    if (written_ && current != lastWritten_) {
        const Vector2 aMin = parent.min() + anchorMin * parent.size();
        const Vector2 aMax = parent.min() + anchorMax * parent.size();
        anchoredPosition = current - (aMin + (aMax - aMin) * pivot);
    }
    const Vector2 p = PivotInParent(parent);
    t.localPosition.x = p.x;
    t.localPosition.y = p.y;
    lastWritten_ = p;
    lastParent_ = t.parent();
    written_ = true;
}

void RectTransform::SyncChain() {
    // Short chains in practice; a local buffer avoids allocating per query.
    RectTransform* chain[64];
    int n = 0;
    for (RectTransform* r = this; r && n < 64;) {
        chain[n++] = r;
        Transform* p = r->transform().parent();
        r = p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
    }
    // The climb stops at the first parent without a RectTransform. A root canvas there sizes
    // itself from the screen; any other top element is laid out in a zero rectangle at the origin.
    RectTransform* top = chain[n - 1];
    Canvas* canvas = top->gameObject().GetComponent<Canvas>();
    if (canvas && canvas->isRootCanvas()) {
        canvas->FitToScreen();
    } else {
        top->SyncFromParent(Rect{});
    }
    Rect parent = ComputeRect(*top, top->parentRectUnsynced());
    for (int i = n - 2; i >= 0; --i) {
        chain[i]->SyncFromParent(parent);
        parent = ComputeRect(*chain[i], parent);
    }
}

// Computes sizes recursively without writing any Transform. SyncChain needs this form, since
// parentRect would call it again without end.
Rect RectTransform::parentRectUnsynced() const {
    Transform* p = const_cast<RectTransform*>(this)->transform().parent();
    RectTransform* pr = p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
    if (!pr) return Rect{};
    return ComputeRect(*pr, pr->parentRectUnsynced());
}

void RectTransform::UpdateLayout() {
    SyncChain();
}

Rect RectTransform::rect() {
    SyncChain();
    return ComputeRect(*this, parentRectUnsynced());
}

Rect RectTransform::parentRect() {
    SyncChain();
    return parentRectUnsynced();
}

Vector3 RectTransform::position() {
    SyncChain();
    return transform().position();
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() {
    const Rect r = rect();
    return {Vector3(r.xMin(), r.yMin(), 0), Vector3(r.xMin(), r.yMax(), 0), Vector3(r.xMax(), r.yMax(), 0),
            Vector3(r.xMax(), r.yMin(), 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() {
    const auto local = GetLocalCorners();
    // Read after GetLocalCorners, whose layout pass may have just moved the Transforms this matrix
    // is built from.
    const Matrix4x4 m = transform().localToWorldMatrix();
    std::array<Vector3, 4> out;
    for (int i = 0; i < 4; ++i) out[static_cast<size_t>(i)] = Vector3(m * Vector4(local[static_cast<size_t>(i)], 1));
    return out;
}

void RectTransform::GetWorldCorners(Vector3 out[4]) {
    const auto c = GetWorldCorners();
    for (int i = 0; i < 4; ++i) out[i] = c[static_cast<size_t>(i)];
}

Rect RectTransform::WorldBounds() {
    const auto c = GetWorldCorners();
    // Rotation or negative scale can make any corner the lowest, so all four are compared.
    Vector2 lo(c[0].x, c[0].y), hi = lo;
    for (const Vector3& v : c) {
        lo = glm::min(lo, Vector2(v.x, v.y));
        hi = glm::max(hi, Vector2(v.x, v.y));
    }
    return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool RectTransform::ContainsScreenPoint(const Vector2& screenPoint) {
    const Rect r = rect();
    Vector2 local;
    // Tests the point in local space, where the rectangle is axis-aligned again. An element scaled
    // to nothing contains no point.
    if (!SolvePlane(transform().localToWorldMatrix(), screenPoint, local)) return false;
    // A little slack so points exactly on an edge survive float round-off.
    const float e = 1e-4f * std::max(1.0f, std::max(std::fabs(r.width), std::fabs(r.height)));
    return local.x >= r.xMin() - e && local.x <= r.xMax() + e && local.y >= r.yMin() - e && local.y <= r.yMax() + e;
}

Vector2 RectTransform::WorldToLocal(const Vector3& world) {
    SyncChain();
    // This value, the pivot itself, is returned when the element is collapsed and has no inverse.
    Vector2 local(0, 0);
    SolvePlane(transform().localToWorldMatrix(), Vector2(world.x, world.y), local);
    return local;
}

}  // namespace Platform::UI
