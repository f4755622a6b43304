#pragma once
// The search overlay: a dimmed screen, "Loading Race..." and a spinner, shielding the workshop.
#include <string>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/TouchSink.h"

namespace Racer {

class RaceDiscovery : public Platform::Behaviour {
public:
    Platform::Ref<Platform::UI::Image> overlay;
    Platform::Ref<Platform::UI::Text> message;
    Platform::Ref<Platform::UI::RectTransform> loader;
    Platform::Ref<TouchSink> guard;

    void Show();
    void Hide();
    void SetMessage(const std::string& msg) {
        if (message) message->text = msg;
    }
    void Update() override;  // turns the spinner
};

}  // namespace Racer
