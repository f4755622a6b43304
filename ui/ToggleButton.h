#pragma once
// A tap button that steps through themed positions, one theme per position.
#include <vector>

#include "platform/runtime/Ref.h"
#include "ui/ButtonTheme.h"
#include "ui/TapButton.h"
#include "ui/Toggleable.h"

namespace Racer {

class ToggleButton : public Toggleable {
public:
    Platform::Ref<TapButton> button;
    std::vector<ButtonTheme> themes;

    void Awake() override;
    void Toggle() override;
    void UpdateButton();
};

}  // namespace Racer
