#pragma once
// The Services scene has no workshop: this label stands in for its income and driver, so the
// rewards have something to boost and show what they do ("Income x2", the automatic taps).
#include <string>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/Text.h"
#include "services/IncomeMultiplier.h"
#include "services/TapDriver.h"

namespace Racer {

namespace Scenes::Services {

class BoostReadout : public Platform::Behaviour, public IncomeMultiplier, public TapDriver {
public:
    Platform::Ref<Platform::UI::Text> label;
    int multiplier = 1;
    int automaticTaps = 0;

    void SetMultiplier(int m) override;
    void OnTap(bool automatic) override;
    void Awake() override { Refresh(); }

private:
    void Refresh();
};

}  // namespace Scenes::Services

}  // namespace Racer
