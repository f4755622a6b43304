#pragma once
// The panel at the end of a race: the result, the reward, and up to three ways out (claim the
// reward multiplied by the wheel for an advert, retry for an advert, or leave). The advert
// buttons are enabled only while an advert is ready; the plain button comes last.
#include <string>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/ReferenceCheck.h"
#include "platform/runtime/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "race/management/LuckyWheel.h"
#include "ui/TapButton.h"

namespace Racer {

class EndPanel : public Platform::Behaviour {
public:
    static constexpr float countUpTime = 1;

    Platform::Ref<Platform::UI::Text> title, subtitle;
    Platform::Ref<TapButton> rewardButton, retryButton, button;
    Platform::Ref<LuckyWheel> luckyWheel;
    Platform::Ref<Platform::UI::Image> overlay;
    Platform::RoutineHandle checkAdsReady;
    Platform::RoutineHandle transition;

    TapButton* Button() const { return button.get(); }

    void Show(const std::string& t, const std::string& s, bool won, bool retryUsed);
    void Hide();
    void SetSubtitle(const std::string& s);
    void SetSubtitle(const std::string& prefix, float from, float to);

    // Seconds until the running count-up of the subtitle ends; 0 when none runs.
    float CountUpLeft() const { return countUpLeft_; }

    // The count-up's share of the way at u = timer / duration (0..1).
    static float CountUpShare(float u);

    void RequiredReferences(Platform::ReferenceCheck& check) const override {
        check.Require("title", title);
        check.Require("subtitle", subtitle);
        check.Require("button", button);
    }

private:
    Platform::Routine CheckAdsReady();
    Platform::Routine CountUp(float duration, std::string prefix, float from, float to);
    void EnableAdButtons(bool ready);
    float countUpLeft_ = 0;
};

}  // namespace Racer
