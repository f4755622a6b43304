#pragma once
// The rectangle of a screen-panel element, kept beside the object's Transform.
//
// The rectangle is placed inside the parent's rectangle by anchors (fractions of the parent),
// a pivot (fraction of its own size) and an anchored position (pivot offset from the anchor
// reference point), and sized by the anchor span plus sizeDelta. Its local origin is its pivot:
// the layout writes the pivot's position into Transform::localPosition (x, y; z is kept), and
// the Transform's rotation and scale apply around the pivot.
//
// Layout is computed on demand and needs no GL: every query brings the chain of rectangles
// from the root panel down to this one up to date (the root panel fits itself to Screen).
// Moving the Transform directly (a world-space move animation, reparenting) is folded back
// into anchoredPosition on the next layout, so both ways of moving an element agree.
#include <array>

#include "platform/math/Types.h"
#include "platform/runtime/Behaviour.h"

namespace Platform::UI {

// x, y: lower-left corner; the rectangle spans width x height. In RectTransform::rect() the
// coordinates are relative to the pivot in the element's local space.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(const Vector2& p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

class RectTransform : public Behaviour {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};

    // Both anchors at once (the common "anchor preset").
    void SetAnchors(const Vector2& min, const Vector2& max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Stretch over the whole parent with the given insets (left, bottom, right, top).
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // Sets sizeDelta so the rectangle gets this size along the axis, whatever its anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // Own rectangle in local space (relative to the pivot).
    Rect rect();
    Vector2 size() { return rect().size(); }
    // The parent's rectangle in the parent's local space (zero rectangle at the parent's origin
    // when the parent has no RectTransform or there is no parent).
    Rect parentRect();

    // Brings this rectangle and its ancestors up to date and writes their Transforms.
    void UpdateLayout();
    // Pivot position in world space (screen pixels for overlay panels).
    Vector3 position();
    // Corners in local / world space: lower-left, upper-left, upper-right, lower-right.
    std::array<Vector3, 4> GetLocalCorners();
    std::array<Vector3, 4> GetWorldCorners();
    void GetWorldCorners(Vector3 out[4]);
    // Axis-aligned bounds of the world corners.
    Rect WorldBounds();
    // Whether a screen point (pixels, origin lower-left) falls inside the rectangle as drawn,
    // through the hierarchy's rotation and scale. Points on the edge count as inside.
    bool ContainsScreenPoint(const Vector2& screenPoint);
    // A world point in this element's local space (relative to its pivot).
    Vector2 WorldToLocal(const Vector3& world);

    // For top-down tree walks (the layout pass, the renderer): the rectangle this element gets
    // inside a parent rectangle, and writing the Transform for that parent rectangle.
    Rect RectIn(const Rect& parent) const;
    void LayoutIn(const Rect& parent) { SyncFromParent(parent); }

private:
    // Local-space pivot position in the parent, given the parent's rectangle.
    Vector2 PivotInParent(const Rect& parent) const;
    void SyncFromParent(const Rect& parent);
    void SyncChain();
    Rect parentRectUnsynced() const;
    friend class Canvas;

    Transform* lastParent_ = nullptr;
    Vector2 lastWritten_{0, 0};
    bool written_ = false;
};

}  // namespace Platform::UI
