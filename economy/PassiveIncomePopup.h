#pragma once
// Offers the money earned while the game was closed: slides up over a darkened screen, shows
// the amount with a gentle pulse, and pays it once or, after a rewarded advert, twice.
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Racer {

class Income;
class TapButton;
class TouchSink;

class PassiveIncomePopup : public Platform::Behaviour {
public:
    static constexpr const char* placement = "passive_income";

    Platform::Ref<Income> income;
    Platform::Ref<Platform::UI::Image> overlay;
    Platform::Ref<Platform::UI::RectTransform> panel;
    Platform::Ref<Platform::UI::RectTransform> closeButton;
    Platform::Ref<TouchSink> sink;
    Platform::Ref<TapButton> collect2x;
    Platform::Ref<Platform::UI::Text> moneyLabel;
    Platform::RoutineHandle pulsate;
    double money = 0;

    void Show(double amount);
    void Hide();
    void HideWithAds();

    bool isOpen() const;

private:
    Platform::Routine Pulse();
    Platform::Routine AwaitAdvert();
    Platform::RoutineHandle adWait_;
};

}  // namespace Racer
