#pragma once
// The panel shown before play starts.
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class StartPanel : public Engine::Behaviour {
public:
    Engine::Ref<Engine::UI::Text> message;
    Engine::Ref<Engine::UI::Image> overlay, touch;

    void Hide();
};
