#pragma once
// The tutorial overlay: one panel per step below `phaseContainer`, and a pointing hand that
// glides to the current panel's anchor.
#include <cstdint>
#include <vector>

#include "platform/runtime/Event.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tutorial/TutorialStep.h"
#include "ui/Condition.h"

namespace Racer {

class TutorialScreen : public Platform::Behaviour {
public:
    // A label of a step panel; the logic does not read it.
    enum class Chapter : std::int32_t { Basics = 0, Racing = 1, Boosters = 2 };

    Platform::Ref<Platform::GameObject> phaseContainer;
    Platform::Ref<Platform::UI::Image> hand;
    Platform::Event<> OnAfterIntroduction;
    Platform::Event<> OnCompletion;
    std::vector<Platform::Ref<TutorialStep>> steps;
    Platform::Ref<Platform::UI::RectTransform> handAnchor;

    void Generate();
    void ShowCurrent();
    void InvokeEvents();
    void Stop();

    // The tutorial's permits, so that the scene data can attach either.
    void BuyingPermit(Condition& c);
    void IncomePermit(Condition& c);
    void RacePermit(Condition& c);

    void Awake() override;
    void Update() override;
};

}  // namespace Racer
