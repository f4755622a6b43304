#pragma once
// A plain fill bar: the amount goes straight into the fill image.
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/Image.h"

class Progress : public Engine::Behaviour {
public:
    Engine::Ref<Engine::UI::Image> fill;
    float _amount = 0;

    float amount() const { return _amount; }
    void SetAmount(float value);
};
