#pragma once
// The push button: a raised, tinted face that sinks when pressed and springs back when
// released, fires OnButtonPress only when the finger is lifted over it, and greys itself out
// when any of its checks says no. It takes every event over its face, whatever its state.
#include <cstdint>
#include <string>

#include "platform/runtime/Event.h"
#include "platform/runtime/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/Condition.h"
#include "ui/TouchReceiver.h"

namespace Racer {

class TapButton : public TouchReceiver {
public:
    enum class State : std::int32_t { Pressed = 0, Released = 1, Disabled = 2 };

    Platform::Ref<Platform::UI::Text> label;
    Platform::Ref<Platform::UI::Image> top, bottom, shadow;
    float buttonHeight = 6;
    State _state = State::Released;
    Platform::Color _tint = Platform::Color::white();
    Platform::Event<> OnButtonPress;
    Platform::Event<Condition&> Checks;
    Platform::Color pressed, released, disabled;
    Platform::TweenHandle tween;

    static constexpr float releaseTime = 0.1f;

    State state() const { return _state; }
    void SetState(State s);
    Platform::Color tint() const { return _tint; }
    void SetTint(const Platform::Color& c);
    bool Enabled() const { return _state != State::Disabled; }
    bool isDisabled() const { return _state == State::Disabled; }
    bool isPressable() const { return _state == State::Released; }
    std::string text() const;
    void SetText(const std::string& t);

    bool Check();
    void Build() override;
    bool Await(Platform::Vector2 touchPoint, TouchEvent touchEvent) override;
    virtual void Press();
    virtual void Release(bool intentionally);
    void Hide();
    void Show(float delay = 0);

    void OnEnable() override;
    void OnDisable() override;

protected:
    void InitColors();
    // Recomputes the colours and paints the face and the base with the current state's.
    void Recolor();
    Platform::Color StateColor() const;
};

}  // namespace Racer
