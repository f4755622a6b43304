/*
 * Turns touch events into a button's state, colours and movement. Await sends a press to Press,
 * and a finger that slides off or lifts to Release, which starts a tween that raises the face
 * again. When that tween completes, the checks choose between Released and Disabled. State and
 * tint changes end in Recolor, which derives the colours afresh from the tint.
 */
#include "ui/TapButton.h"

#include "platform/runtime/GameObject.h"
#include "platform/tween/Tweens.h"
#include "utility/colors/ColorExtensions.h"

namespace Racer {

using Platform::Color;
namespace Colors = Utility::Colors;

namespace {
// The element may be destroyed while the button still animates; the tween then leaves it be.
Platform::TweenHandle AnchoredY(Platform::UI::RectTransform& element, float to, float duration) {
    Platform::Ref<Platform::UI::RectTransform> rt(&element);
    return Platform::Tweens::To([rt] { return rt ? rt->anchoredPosition.y : 0.0f; },
                                [rt](float y) {
                                    if (auto* r = rt.get()) r->anchoredPosition.y = y;
                                },
                                to, duration);
}
}  // namespace

void TapButton::SetState(State s) {
    _state = s;
    Recolor();
}

void TapButton::SetTint(const Color& c) {
    _tint = c;
    Recolor();
}

std::string TapButton::text() const {
    return label ? label->text : std::string();
}

void TapButton::SetText(const std::string& t) {
    if (auto* l = label.get()) l->text = t;
}

void TapButton::InitColors() {
    disabled = Colors::V(Colors::S(_tint, 0), 0.67f);
    disabled.a = 1;
    // This is the component's own enabled flag, not the state-based Enabled(); a disabled
    // component shows the grey even in the Released state.
    released = enabled() ? _tint : disabled;
    pressed = Colors::V(released, Colors::V(released) * 0.9f);
    pressed.a = _tint.a * 1.25f;
}

Color TapButton::StateColor() const {
    switch (_state) {
        case State::Pressed:
            return pressed;
        case State::Released:
            return released;
        case State::Disabled:
            return disabled;
    }
    // Reached only if `_state` holds a value outside the enum.
    return released;
}

void TapButton::Recolor() {
    InitColors();
    const Color c = StateColor();
    if (auto* t = top.get()) t->color = c;
    if (auto* b = bottom.get()) b->color = c;
}

bool TapButton::Check() {
    // Starts as true and is handed to the listeners by reference, so a button without checks
    // passes.
    Condition c(true);
    Checks.Invoke(c);
    return c.value;
}

// The dispatcher calls this on registration and again before it offers each event, so the checks
// are asked anew throughout a touch. A failed check disables even a pressed button, and its
// Release then does nothing. A passed check lifts Disabled to Released but leaves Pressed alone.
void TapButton::Build() {
    if (Check()) {
        if (_state == State::Disabled) _state = State::Released;
    } else {
        _state = State::Disabled;
    }
    Recolor();
    if (auto* face = top.get()) hitBox = GenerateHitBox(face->rectTransform());
    Recolor();
}

bool TapButton::Await(Platform::Vector2 p, TouchEvent e) {
    // The result depends on the hit alone, so a disabled button still keeps the touch from the
    // areas behind it. After sliding off, coming back does not press again, since that needs a new
    // Press event.
    const bool c = Hits(p);
    if (e == TouchEvent::Press && c)
        Press();
    else if (e == TouchEvent::Sustain && !c)
        Release(false);
    else if (e == TouchEvent::Release && c)
        Release(true);
    return c;
}

void TapButton::Press() {
    // The state stays Pressed until the release tween completes, so a press during the spring-back
    // is ignored.
    if (_state != State::Released) return;
    SetState(State::Pressed);
    if (auto* face = top.get()) {
        face->rectTransform().anchoredPosition = {0, 0};
        face->color = pressed;
    }
    if (auto* s = shadow.get()) s->rectTransform().anchoredPosition = {0, 0};
    // A spring-back still running would lift the face again.
    tween.Kill();
}

void TapButton::Release(bool intentionally) {
    if (_state != State::Pressed) return;
    // Listeners run before the animation starts, while the state is still Pressed.
    if (intentionally) OnButtonPress.Invoke();
    tween.Kill();
    Platform::Sequence seq = Platform::Tweens::NewSequence();
    if (auto* face = top.get()) {
        seq.Insert(0, AnchoredY(face->rectTransform(), buttonHeight, releaseTime));
        seq.Insert(0, Platform::Tweens::Color(*face, released, releaseTime));
    }
    // With the default height of 6 the shadow goes to -4.02 in 0.05 s, half the time the face
    // takes to reach 6.
    if (auto* s = shadow.get()) seq.Insert(0, AnchoredY(s->rectTransform(), -0.67f * buttonHeight, releaseTime * 0.5f));
    // Lasts the release time even without a face.
    seq.InsertCallback(releaseTime, [] {});
    // The checks are asked at the end, so a condition changed by the press itself decides the new
    // state.
    seq.SetEase(Platform::Ease::OutSine).SetTarget(this).OnComplete([this] {
        SetState(Check() ? State::Released : State::Disabled);
    });
    tween = seq;
}

void TapButton::Hide() {
    SetState(State::Disabled);
    gameObject().SetActive(false);
}

void TapButton::Show(float delay) {
    gameObject().SetActive(true);
    // Comes after the activation because OnEnable sets Released without asking the checks.
    SetState(Check() ? State::Released : State::Disabled);
    Platform::Transform& t = transform();
    // Stops an earlier scale tween from working against the new one, which grows the button from
    // zero height.
    Platform::Tweens::Kill(&t);
    t.localScale = Platform::Vector3(1, 0, 0);
    Platform::Tweens::Scale(t, Platform::Vector3(1, 1, 1), 0.75f)
        .SetDelay(delay)
        .SetEase(Platform::Ease::OutElastic, 0.05f);
}

void TapButton::OnEnable() {
    SetState(State::Released);
}

void TapButton::OnDisable() {
    SetState(State::Disabled);
}

}  // namespace Racer
