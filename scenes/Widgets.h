#pragma once
// The scenes' name for the shared panel building blocks (platform/ui/Widgets.h): the scenes' own
// kits (workshop, race, settings, services, gallery) add their buttons and looks on top of them.
#include "platform/ui/Widgets.h"

namespace Racer::Scenes {

namespace Widgets = Platform::UI::Widgets;

}  // namespace Racer::Scenes
