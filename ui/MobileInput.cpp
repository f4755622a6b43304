#include "ui/MobileInput.h"

#include <cmath>

#include "platform/input/Input.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Screen.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/World.h"

namespace Racer {

using Platform::Input;
using Platform::Vector2;

namespace {
Vector2 CurrentScreen() {
    return {static_cast<float>(Platform::Screen::width()), static_cast<float>(Platform::Screen::height())};
}
float SqrMagnitude(const Vector2& v) {
    return v.x * v.x + v.y * v.y;
}
// The mouse is the pointer on a frame it does something and no finger is down. Idle frames go
// to the touch handling, which keeps the last points as a lifted finger leaves them.
bool MouseInUse() {
    return Input::touchCount() == 0 &&
           (Input::GetMouseButton(0) || Input::GetMouseButtonDown(0) || Input::GetMouseButtonUp(0));
}
}  // namespace

bool MobileInput::tap() {
    return _touchUp && _timer < tapTime && SqrMagnitude(displacement()) < tapDistanceSqr;
}

bool MobileInput::Swipe(Direction direction) {
    if (!_touchUp || _timer > swipeTime) return false;
    const Vector2 d = displacement();
    if (SqrMagnitude(d) < swipeDistanceSqr) return false;
    if (direction == Direction::All) return true;
    float angle = std::atan2(d.y, d.x) * 57.29578f + 360.0f;
    angle = std::fmod(angle, 360.0f);
    const float diff = std::fabs(angle - static_cast<float>(direction));
    return diff < 30.0f || diff > 330.0f;
}

void MobileInput::Awake() {
    // The pointer must be polled from the first frame on.
    Input::Attach(Platform::World::Current());
    if (_main) return;
    _main = this;
    _disabled = gameObject().AddComponent<DisabledInput>();
}

void MobileInput::Start() {
    if (_main.get() != this) return;
    Reset();
    Mirror();
}

void MobileInput::Reset() {
    _screen = CurrentScreen();
    _pos = _dpos = _anchor = _rel = _screen * 0.5f;
    _timer = 0;
    _touchDown = _touchUp = _touching = _moving = false;
}

void MobileInput::Update() {
    if (_main.get() == this) {
        if (Blocked()) {
            _touching = _moving = _touchDown = _touchUp = false;
        } else if (source == Source::Mouse || (source == Source::Automatic && MouseInUse())) {
            TrackMouse();
        } else {
            TrackTouch();
        }
        Smooth();
    }
    Mirror();
}

bool MobileInput::Blocked() {
    // While an overlay holds the pointer, and afterwards until the finger that was down then
    // is lifted: the rest of a press that closed an advert is not a tap on what lies beneath.
    if (Input::captured()) {
        heldThroughCapture_ = true;
        return true;
    }
    if (!heldThroughCapture_) return false;
    const bool lifting = Input::touchCount() > 0 ? (Input::GetTouch(0).phase == Platform::TouchPhase::Ended ||
                                                    Input::GetTouch(0).phase == Platform::TouchPhase::Canceled)
                                                 : Input::GetMouseButtonUp(0) || !Input::GetMouseButton(0);
    // The lift itself is still hidden; the next press is the game's.
    if (lifting) heldThroughCapture_ = false;
    return Input::touchCount() > 0 || Input::GetMouseButton(0) || Input::GetMouseButtonUp(0);
}

void MobileInput::TrackTouch() {
    if (Input::touchCount() == 0) {
        _touching = _moving = _touchDown = _touchUp = false;
        return;
    }
    const Platform::Touch t = Input::GetTouch(0);
    switch (t.phase) {
        case Platform::TouchPhase::Began:
            _timer = 0;
            _rel = t.position;
            _touching = _touchDown = true;
            _moving = _touchUp = false;
            _pos = _anchor = t.position;
            break;
        case Platform::TouchPhase::Moved:
        case Platform::TouchPhase::Stationary:
            _touching = true;
            _moving = t.phase == Platform::TouchPhase::Moved;
            _touchDown = _touchUp = false;
            _pos = t.position;
            _timer += Platform::Time::deltaTime();
            break;
        case Platform::TouchPhase::Ended:
            // The press point and the held time stay, so the tap and swipe tests can read them.
            _touching = _moving = _touchDown = false;
            _touchUp = true;
            _pos = t.position;
            break;
        case Platform::TouchPhase::Canceled:
            _touching = _moving = _touchDown = _touchUp = false;
            _pos = _anchor = t.position;
            break;
    }
}

void MobileInput::TrackMouse() {
    const Vector2 mouse = Input::mousePosition();
    _touchDown = Input::GetMouseButtonDown(0);
    _touchUp = Input::GetMouseButtonUp(0);
    if (_touchDown) {
        _timer = 0;
        _anchor = _pos = _dpos = _rel = mouse;
        _moving = false;
    }
    if (Input::GetMouseButton(0)) {
        _touching = true;
        _pos = mouse;
        _timer += Platform::Time::deltaTime();
        _moving = SqrMagnitude(_pos - _dpos) > 0.1f;
    } else {
        _touching = _moving = false;
        _anchor = _pos;
    }
}

void MobileInput::Smooth() {
    float k = movementDecay;
    if (std::isnan(k)) {
        if (!decayWarned_) {
            decayWarned_ = true;
            Platform::Log::Warning(
                "MobileInput " + gameObject().name + ": movementDecay is not a number; smoothing with 0.8", this);
        }
        k = defaultDecay;
    }
    k = k < 0 ? 0 : (k > 1 ? 1 : k);
    _rel = _rel + (_pos - _rel) * k;
}

void MobileInput::Mirror() {
    screen = _screen;
    anchor = _anchor;
    pos = _pos;
    rel = _rel;
}

}  // namespace Racer
