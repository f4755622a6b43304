#pragma once
// One button of the timed-rewards panel: a temporary boost bought by watching a rewarded
// advert. The button cycles
//
//   offered (in the panel's `available`, enabled while an advert is ready, wiggling now and
//   then) -> requested (the advert plays) -> active (`remaining` counts down from `lifespan`,
//   the ring drains, the button takes `activeColor`) -> offered again when the time is up, or
//   at once when the advert fails or is closed early.
//
// The component stays disabled until the panel calls Init. Subclasses give the boost itself.
#include <string>

#include "platform/math/Types.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/ReferenceCheck.h"
#include "platform/ui/Image.h"
#include "services/RewardsUIBase.h"
#include "ui/TapButton.h"
#include "utility/scheduling/TimedBool.h"

namespace Racer {

class Reward : public Platform::Behaviour {
public:
    // Seconds from the panel's Init to a button's first wiggle: wiggleDelay plus up to
    // wiggleSpread, drawn once per Init; later wiggles follow the same interval.
    static constexpr float wiggleDelay = 5;
    static constexpr float wiggleSpread = 0.5f;

    // Names the advert placement "tap_" + rewardId.
    std::string rewardId;
    float lifespan = 60;
    Platform::Color availableColor = Platform::Color::white();
    Platform::Color activeColor = Platform::Color::white();
    // The draining ring (a filled image) and the advert icon.
    Platform::Ref<Platform::UI::Image> countdown;
    Platform::Ref<Platform::UI::Image> watchable;
    Platform::Ref<TapButton> button;
    Platform::Ref<RewardsUIBase> ui;
    bool _active = false;
    float remaining = 0;
    Utility::Scheduling::TimedBool grabFocus;

    bool active() const { return _active; }

    // Set up by the template (the button is found on the object by Init).
    void RequiredReferences(Platform::ReferenceCheck& check) const override {
        check.Require("countdown", countdown);
        check.Require("watchable", watchable);
        if (ui) check.Require("button", button);
    }

    // Makes the button live: hooks its press, resets the look and pops it in.
    virtual void Init(RewardsUIBase& owner);
    // The advert was watched (or the reward is free): the boost starts.
    virtual void Activate();
    // Once a frame from the panel. True while the boost runs; false otherwise, also on the
    // frame the boost ends (the panel then stops walking its active rewards for this frame).
    virtual bool OnUpdate();
    // The boost ended, or the advert did not pay out: back to offered.
    virtual void Deactivate();

    // The button's press: asks for the advert "tap_" + rewardId.
    void RequestReward();

    void Awake() override;

protected:
    // Whether a press gets the reward without an advert.
    virtual bool IsFree() const { return false; }
};

}  // namespace Racer
