#pragma once
// The one global pointer: the first touch (or mouse button 0), polled through statics by
// everything that reacts to the finger. Only `main` (the first MobileInput) updates the
// statics, once per frame and before any reader; other instances only mirror them.
//
// Screen points are pixels with the origin at the lower-left corner.
#include <cstdint>

#include "platform/math/Types.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"
#include "ui/DisabledInput.h"
#include "utility/scheduling/ExecutionOrder.h"

namespace Racer {

class MobileInput : public Platform::Behaviour {
public:
    // Pointer update, then touch dispatch, then their readers.
    static constexpr int executionOrder = ExecutionOrder::MobileInput;

    enum class Direction : std::int32_t { Right = 0, Up = 90, Left = 180, Down = 270, All = 360 };
    // Touch follows the touch list; Mouse follows mouse button 0, for running with a mouse;
    // Automatic takes the mouse on the frames its button is pressed, held or released while no
    // finger is down, and the touch list otherwise, so one build works on a phone and a desktop.
    enum class Source : std::int32_t { Touch = 0, Mouse = 1, Automatic = 2 };

    static constexpr float defaultDecay = 0.8f;

    // ---- settings and inspection copies
    // The share of the gap `relativePoint` closes each frame, clamped to 0..1; NaN reads as
    // defaultDecay (reported once).
    float movementDecay = defaultDecay;
    Source source = Source::Automatic;
    Platform::Vector2 screen{0, 0}, anchor{0, 0}, pos{0, 0}, rel{0, 0};

    // ---- the pointer
    static MobileInput* main() { return _main.get(); }
    // The do-nothing driving input that `main` adds beside itself on creation.
    static DisabledInput* disabled() { return _disabled.get(); }
    static bool touching() { return _touching; }
    static bool moving() { return _moving; }
    static bool touchDown() { return _touchDown; }
    static bool touchUp() { return _touchUp; }
    static Platform::Vector2 touchPoint() { return _pos; }
    static Platform::Vector2 anchorPoint() { return _anchor; }
    static Platform::Vector2 relativePoint() { return _rel; }
    static Platform::Vector2 screenSize() { return _screen; }
    static float touchTime() { return _timer; }
    static Platform::Vector2 displacement() { return _pos - _anchor; }
    static Platform::Vector2 movement() { return _pos - _rel; }
    static bool tap();
    static bool Swipe(Direction direction);

    // Back to the screen centre with the timer at 0, as when first active.
    void Reset();

    void Awake() override;
    void Start() override;
    void Update() override;

    static constexpr float tapTime = 0.25f;
    static constexpr float tapDistanceSqr = 25.0f;
    static constexpr float swipeTime = 0.5f;
    static constexpr float swipeDistanceSqr = 10000.0f;

    // ---- pointer state (static, so any code reads it without a reference)
    inline static bool _touchDown = false;
    inline static bool _touchUp = false;
    inline static bool _touching = false;
    inline static bool _moving = false;
    inline static Platform::Vector2 _anchor{0, 0};
    inline static Platform::Vector2 _rel{0, 0};
    inline static Platform::Vector2 _pos{0, 0};
    inline static Platform::Vector2 _dpos{0, 0};
    inline static Platform::Vector2 _screen{0, 0};
    inline static float _timer = 0;

private:
    bool Blocked();
    void TrackTouch();
    void TrackMouse();
    void Smooth();
    void Mirror();

    bool decayWarned_ = false;
    bool heldThroughCapture_ = false;
    inline static Platform::Ref<MobileInput> _main;
    inline static Platform::Ref<DisabledInput> _disabled;
};

}  // namespace Racer
