#pragma once
// A sprite (or a plain colour when there is none) in the element's rectangle.
// Simple stretches the sprite; Sliced keeps the sprite's border at its size and stretches the
// middle; Filled shows fillAmount (0..1) of the picture: Horizontal and Vertical by cropping,
// Radial360 as a pie around the centre starting at fillOrigin and turning clockwise unless
// fillClockwise is false.
#include <memory>

#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace Platform::UI {

class Image : public Graphic {
public:
    enum class Type { Simple = 0, Sliced = 1, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 4 };
    // fillOrigin values per method.
    enum class OriginHorizontal { Left = 0, Right = 1 };
    enum class OriginVertical { Bottom = 0, Top = 1 };
    enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    bool fillCenter = true;  // Sliced: draw the middle
    bool preserveAspect = false;
    // Sliced: border pixels per local unit divisor (2 halves the drawn border).
    float pixelsPerUnitMultiplier = 1.0f;

    void PopulateMesh(UIMesh& mesh, const Rect& rect, float pixelsPerUnit) override;
    // The rectangle actually drawn (preserveAspect shrinks it to the sprite's aspect).
    Rect DrawnRect(const Rect& rect) const;
    // The sprite's natural size in local units.
    Vector2 NativeSize() const;
    void SetNativeSize();
};

}  // namespace Platform::UI
