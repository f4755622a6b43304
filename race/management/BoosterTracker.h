#pragma once
// The nitro boosters: a stock of cans kept between races under "Nitro.count", a button that
// burns one, a bar that empties as it burns, slow motion while it burns, and an advert offer
// for a free can when the stock is empty.
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/ReferenceCheck.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "race/simulation/RaceCar.h"
#include "ui/Condition.h"
#include "ui/TapButton.h"

namespace Racer {

class BoosterTracker : public Platform::Behaviour {
public:
    static constexpr const char* countKey = "Nitro.count";
    static constexpr const char* placement = "nitro_unlock";

    Platform::Ref<Platform::Transform> frame, top;
    Platform::Ref<Platform::UI::Image> filler;
    Platform::Ref<Platform::Behaviour> ads;  // the advert badge on the button
    Platform::Ref<Platform::UI::Text> counter;
    Platform::Ref<RaceCar> car;
    Platform::Ref<TapButton> button, forfeitButton;
    float limit = 0;
    bool preparing = false;

    int count() const { return _count; }
    void SetCount(int value);

    // Bound to the nitro button with the amount of one can.
    void AddNO2(float amount);
    void AddCan();
    void CheckButton(bool force);
    void Clickable(Condition& c) { c.And(preparing); }

    void Awake() override;
    void Update() override;
    void RequiredReferences(Platform::ReferenceCheck& check) const override {
        check.Require("car", car);
        check.Require("button", button);
    }

private:
    void AddCountWithAds();
    int _count = 0;
};

}  // namespace Racer
