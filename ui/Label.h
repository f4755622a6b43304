/*
 * Puts the text, shadow and outline components of one object behind a single string and a single
 * colour.
 */
#pragma once
// A text whose shadow and outline follow its colour, darker.
#include <string>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/Outline.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"

namespace Racer {

class Label : public Platform::Behaviour {
public:
    Platform::Ref<Platform::UI::Text> _text;
    Platform::Ref<Platform::UI::Shadow> _shadow;
    Platform::Ref<Platform::UI::Outline> _outline;

    std::string text() const;
    void SetText(const std::string& value);
    Platform::Color color() const;
    // Change the colour through here, not on _text directly, or the shadow and outline keep the
    // old shade.
    void SetColor(const Platform::Color& value);

    void Awake() override;
};

}  // namespace Racer
