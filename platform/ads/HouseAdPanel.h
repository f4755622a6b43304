#pragma once
// The full-screen panel of a house advert: a backdrop, the advert's body (title, a picture
// drawn from the procedural sprites, a tagline and a call to action) and a countdown ring in the
// upper-right corner that turns into the close button when the countdown is over.
#include <string>

#include "platform/math/Types.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"

namespace Platform::UI {
class Image;
class Text;
class RectTransform;
}  // namespace Platform::UI

namespace Platform::Ads {

class HouseAdPanel : public Behaviour {
public:
    static constexpr int sortingOrder = 1000;  // over every game panel

    // A root canvas object holding the panel, not yet marked to survive scene loads.
    static HouseAdPanel* Build(const std::string& title, const std::string& tagline, bool rewarded);

    // Ring fill and the number inside; "X" once closable.
    void SetCountdown(float left, float length);
    bool HitsClose(const Vector2& screenPoint) const;
    bool HitsBody(const Vector2& screenPoint) const;

    Ref<UI::Image> ring;
    Ref<UI::Text> count;
    Ref<UI::RectTransform> closeArea;
    Ref<UI::RectTransform> body;
};

}  // namespace Platform::Ads
