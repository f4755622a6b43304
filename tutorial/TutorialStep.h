#pragma once
// One step's panel of the tutorial overlay: its pictures, texts, touch sinks and hints.
#include <cstdint>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Racer {

class TutorialStep : public Platform::Behaviour {
public:
    // A label of the panel; the logic does not read it.
    enum class Chapter : std::int32_t { Basics = 0, Racing = 1, Boosters = 2 };

    Platform::Ref<Platform::UI::RectTransform> _handAnchor;
    Chapter _chapter = Chapter::Basics;
    Platform::Ref<Platform::UI::Canvas> canvas;

    Platform::UI::RectTransform* handAnchor() const { return _handAnchor.get(); }
    Chapter chapter() const { return _chapter; }

    // Shows or hides the panel and switches its touch sinks and hint animations with it.
    void ActivateIf(bool cond);
    // Points the hand at the panel's last child (an authoring aid).
    void SetHand();
};

}  // namespace Racer
