#pragma once
// A screen-overlay panel: the root of an interface tree drawn over the 3D view.
//
// A root canvas (no Canvas above it) fits itself to Screen every layout: its rectangle is the
// screen divided by scaleFactor, centred, and its Transform carries the scale factor as local
// scale, so its world space is screen pixels (origin lower-left, y up). Keep root canvases at
// the top of the hierarchy. A canvas below another canvas only switches drawing of its subtree
// (disable it to hide the subtree); it draws in place in its parent's sibling order.
//
// The scale factor blends the width and height ratios to the reference resolution in log
// space: matchWidthOrHeight 0 matches width, 1 matches height, 0.5 (default) the geometric mean.
//
// A root canvas with a maximum aspect (width / height) lays out in a column of at most that
// aspect, centred on the screen: a portrait interface on a landscape window keeps its portrait
// shape and the sides show whatever is drawn under it. The scale factor then compares the
// column, not the screen, with the reference resolution.
#include <vector>

#include "platform/math/Types.h"
#include "platform/runtime/Behaviour.h"
#include "platform/ui/RectTransform.h"

namespace Platform::UI {

class Canvas : public Behaviour {
public:
    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.5f;
    // Root canvases draw in increasing order; equal orders draw in creation order.
    int sortingOrder = 0;
    // Widest width / height of the area the root lays out in; 0: the whole screen.
    float maxAspect = 0;

    // The centred column of `screen` no wider than `maxAspect` allows (the screen itself for 0).
    static Rect ColumnFor(const Vector2& screen, float maxAspect);
    // The column of the current Screen for this canvas's root, in screen pixels.
    Rect column();

    static float ScaleFactorFor(const Vector2& screen, const Vector2& reference, float match);
    // Of the root canvas this one belongs to, for the current Screen.
    float scaleFactor();
    bool isRootCanvas() const;
    Canvas* rootCanvas();
    RectTransform& rectTransform();

    // Places the root canvas over the screen (called by layout; harmless to call directly).
    void FitToScreen();

    void Awake() override;

    // Root canvases of the current world that are active and enabled, in drawing order.
    static std::vector<Canvas*> ActiveRootCanvases();
    // Lays out every rectangle under every active root canvas.
    static void ForceUpdateCanvases();
};

}  // namespace Platform::UI
