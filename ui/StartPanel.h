#pragma once
// The panel shown before play starts.
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Racer {

class StartPanel : public Platform::Behaviour {
public:
    Platform::Ref<Platform::UI::Text> message;
    Platform::Ref<Platform::UI::Image> overlay, touch;

    void Hide();
};

}  // namespace Racer
