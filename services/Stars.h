#pragma once
// The row of five stars of the rating popup: touching or dragging across the row picks how
// many are lit, from the left edge (none) to the right edge (five).
#include <array>
#include <vector>

#include "platform/math/Types.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/ReferenceCheck.h"
#include "platform/ui/Image.h"
#include "ui/Condition.h"
#include "ui/TouchReceiver.h"

namespace Racer {

class Stars : public TouchReceiver {
public:
    int value = 0;
    // Left to right.
    std::array<Platform::Ref<Platform::UI::Image>, 5> stars;
    Platform::Color offColor{0.35f, 0.35f, 0.4f, 1};
    Platform::Color onColor{1, 0.8f, 0.1f, 1};
    // A star has been touched since creation.
    bool selected = false;

    // The rate button's check: it stays possible only once a star was touched.
    void CanRate(Condition& c) const { c.And(selected); }

    void RequiredReferences(Platform::ReferenceCheck& check) const override {
        check.Require("stars", std::vector<Platform::Ref<Platform::UI::Image>>(stars.begin(), stars.end()));
    }
    bool Await(Platform::Vector2 touchPoint, TouchEvent touchEvent) override;
    void Awake() override;

    // Lights the stars for `value`.
    void Paint();
};

}  // namespace Racer
