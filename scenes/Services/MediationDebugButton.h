#pragma once
// A small "Debugger" button by the Services scene's title that opens the advert mediation's own
// debugging screen (`MediationDebugging`). A development aid: kept in debug builds only.
#include "platform/runtime/Transform.h"
#include "ui/TapButton.h"

namespace Racer {

namespace Scenes::Services {

// The button's caption, which names its scene object (" Button" after it).
inline constexpr const char* kMediationDebugCaption = "Debugger";

TapButton* BuildMediationDebugButton(Platform::Transform& canvas);

}  // namespace Scenes::Services

}  // namespace Racer
