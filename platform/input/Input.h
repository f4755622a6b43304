#pragma once
// Pointer, touch and key state as the game polls it. The state changes once per frame, in the
// World's input poll phase, from the events queued since the previous poll: SDL events handed
// to HandleEvent (the display forwards them) and the actions of a played InputScript.
//
// Screen points are pixels of the drawable with the origin at the lower-left corner, y up: the
// same space as the screen rectangles of overlay panels.
//
// Only the first touch is followed: a second finger that goes down while one is on the screen
// is ignored, so touchCount is 0 or 1. Mouse events that SDL makes up from touches are ignored,
// and so are touches it makes up from the mouse: each device is read as itself.
//
// Nothing is lost when events come faster than frames: a state change that would overwrite one
// made earlier in the same poll (a press and a release between two frames) waits for the next
// poll, and so does everything queued after it, to keep the order.
//
// Axes "Horizontal" (left/right arrows, A/D) and "Vertical" (down/up arrows, S/W): GetAxisRaw
// is -1, 0 or 1 (opposite keys cancel); GetAxis moves toward the raw value at axisSensitivity
// units per second, back toward 0 at axisGravity units per second when no key is held, and
// snaps to 0 first when the direction flips. The time is that between the previous poll and
// this one (unscaled).
//
// Application notifications are passed to the World during the poll: pause on entering the
// background or minimising, resume on returning or restoring (each change once), focus lost and
// gained. A quit request asks the World to quit; the frame loop then stops and delivers the quit
// notification once. Losing focus or going to the background cancels a touch in progress, as a
// phone's system does. Mouse points are window units scaled by Screen::pixelScale().
//
// The state (held keys, the touch, queued events, the script) belongs to the current World:
// a new World starts with nothing held and nothing queued, and with no World current, reads
// see nothing and fed events are dropped.
#include <optional>
#include <string_view>

#include "platform/input/InputScript.h"
#include "platform/input/KeyCode.h"
#include "platform/math/Types.h"

union SDL_Event;

namespace Platform {

class World;

enum class TouchPhase : int { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    Vector2 position{0, 0};       // pixels, origin lower-left
    Vector2 deltaPosition{0, 0};  // since the previous frame
    float deltaTime = 0;          // seconds since the previous poll
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    static constexpr float axisSensitivity = 3.0f;
    static constexpr float axisGravity = 3.0f;

    // ---- reads
    static int touchCount();
    // Throws std::out_of_range for an index not below touchCount.
    static Touch GetTouch(int index);
    // Buttons 0 (left), 1 (right), 2 (middle); others read false.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();
    // Where a tap begins on this frame: the first touch's start, or the left button pressed while
    // no finger is down; none otherwise. For full-screen panels that take a tap anywhere.
    static std::optional<Vector2> TapDown();
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    // A key has gone down in this world since it began (a keyboard is at hand).
    static bool keyboardSeen();
    // "Horizontal" or "Vertical"; any other name throws std::invalid_argument.
    static float GetAxis(std::string_view axisName);
    static float GetAxisRaw(std::string_view axisName);

    // ---- capture
    // A full-screen overlay of the platform (an advert) holds the pointer while it is up: the
    // game's own pointer then sees no touch, so a tap on the overlay never reaches what lies
    // under it. The overlay itself reads the touch as usual.
    static void SetCaptured(bool captured);
    static bool captured();

    // ---- feeding
    // Queues an SDL event for the next poll. Events of no interest are dropped.
    static void HandleEvent(const SDL_Event& event);
    // Adds the script's actions; each is queued at the poll of its frame.
    static void Play(const InputScript& script);
    // Drops the script actions not yet played.
    static void StopScript();

    // ---- frame
    // Polls in this world's input phase from now on. Reads, HandleEvent and Play attach to the
    // current World on their own if needed.
    static void Attach(World& world);
    static bool attached();
    // One poll; the attached system calls it.
    static void Poll(World& world);
};

}  // namespace Platform
