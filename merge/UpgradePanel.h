#pragma once
// Scene references of the upgrade panel; no behaviour of its own.
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Racer {

class UpgradePanel : public Platform::Behaviour {
public:
    Platform::Ref<Platform::UI::Image> area;
    Platform::Ref<Platform::UI::RectTransform> panelTransform;
};

}  // namespace Racer
