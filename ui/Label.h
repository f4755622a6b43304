#pragma once
// A text whose shadow and outline follow its colour, darker.
#include <string>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/Outline.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"

class Label : public Engine::Behaviour {
public:
    Engine::Ref<Engine::UI::Text> _text;
    Engine::Ref<Engine::UI::Shadow> _shadow;
    Engine::Ref<Engine::UI::Outline> _outline;

    std::string text() const;
    void SetText(const std::string& value);
    Engine::Color color() const;
    void SetColor(const Engine::Color& value);

    void Awake() override;
};
