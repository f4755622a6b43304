#pragma once
// The settings page and the gear button that opens it, built under a screen-space panel that
// has the touch dispatch. Every row stores its setting and applies it at once.
#include <functional>

#include "platform/runtime/Transform.h"
#include "ui/SettingsPanel.h"
#include "ui/TapButton.h"
#include "ui/ToggleButton.h"

namespace Racer::Scenes {

struct SettingsUi {
    SettingsPanel* panel = nullptr;
    TapButton* gear = nullptr;
    ToggleButton* vibration = nullptr;  // for the driver's vibration setting
};

// `afterLoad` runs after an import or a reset replaced the saved game, so the scene can start
// over from it (by default the active scene is loaded again).
SettingsUi BuildSettingsPanel(Platform::Transform& canvas, std::function<void()> afterLoad = {});

}  // namespace Racer::Scenes
