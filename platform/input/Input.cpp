/*
 * Turns SDL events and scripted actions into input that stays the same for a whole frame.
 * HandleEvent translates events and queues them; Poll, run once a frame as a system of the world,
 * adds the script actions that are due, ends the one-frame states of the last frame and applies
 * the queue in order. An event that would hide a change made in the same poll waits for the next
 * one, so a quick tap still shows both its press and its release. The read functions look at the
 * resulting State, which belongs to the current world.
 */
#include "platform/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/runtime/Screen.h"
#include "platform/runtime/World.h"

namespace Platform {
namespace {

constexpr int kButtons = 3;
constexpr int kKeys = static_cast<int>(KeyCode::Count);

// One queued event. Which fields count depends on the kind: flag is true for entering pause and
// for gaining focus. Poll fills these by position, so the order of the fields matters there.
struct Raw {
    enum class Kind {
        FingerDown,
        FingerMove,
        FingerUp,
        FingerCancel,
        MouseDown,
        MouseUp,
        MouseMove,
        KeyDown,
        KeyUp,
        Pause,
        Focus,
        Quit
    };
    Kind kind;
    long long finger = 0;
    Vector2 point{0, 0};
    int button = 0;
    KeyCode key = KeyCode::None;
    bool flag = false;
};

struct State {
    std::deque<Raw> queue;
    std::vector<InputScript::Action> script;  // sorted by frame, stable

    // Stays true through the frame in which the touch ends, so that the game can read the final
    // phase; the next poll clears it.
    bool hasTouch = false;
    long long finger = 0;
    Touch touch;
    bool touchChanged = false;  // the touch's phase changed in this poll

    // The first array holds the lasting state, the other two the changes made by the latest poll.
    // The key arrays work the same way.
    std::array<bool, kButtons> button{}, buttonDown{}, buttonUp{};
    Vector2 mouse{0, 0};
    std::array<bool, kKeys> key{}, keyDown{}, keyUp{};
    float horizontal = 0, vertical = 0;

    bool paused = false;
    bool captured = false;
    bool keyboardSeen = false;
    // Zero means the poll is not attached yet.
    int system = 0;  // the world's input poll, once attached
};

// The current world's input. Without a world there is nothing to feed or read: a blank state
// stands in, cleared on every use, so nothing lingers from one world to the next.
State& S() {
    if (World* w = World::TryCurrent()) return w->Get<State>();
    static State none;
    // Wiped before it is handed out, so a write made through one call is gone by the next.
    none = State{};
    return none;
}

Vector2 ScreenSize() {
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

// Lets reading or feeding input start the polling by itself, with no setup call; without a world
// it does nothing.
void EnsureAttached() {
    if (World* w = World::TryCurrent()) Input::Attach(*w);
}

KeyCode FromSdl(SDL_Keycode k) {
    // The ranges count on letters, digits and function keys being consecutive in KeyCode as they
    // are in SDL: SDLK_c is two past SDLK_a and gives the code two past A.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:  // a phone's back button
            return KeyCode::Escape;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        case SDLK_PLUS:
        case SDLK_KP_PLUS:
        // SDL reports the key without Shift, so on layouts where plus is Shift and equals, the key
        // arrives as equals.
        case SDLK_EQUALS:
            return KeyCode::Plus;
        case SDLK_MINUS:
        case SDLK_KP_MINUS:
            return KeyCode::Minus;
        case SDLK_COMMA:
            return KeyCode::Comma;
        case SDLK_PERIOD:
            return KeyCode::Period;
        case SDLK_SLASH:
            return KeyCode::Slash;
        case SDLK_BACKQUOTE:
            return KeyCode::BackQuote;
        default:
            return KeyCode::None;
    }
}

// SDL numbers the middle button before the right one; here left is 0, right 1 and middle 2. Other
// buttons give -1, which HandleEvent drops.
int ButtonFromSdl(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// SDL gives fingers as fractions of the window with y growing downwards; the result is in pixels
// with y growing upwards. On a 1000 by 500 screen (0.25, 0.2) becomes (250, 400).
Vector2 FingerPoint(float nx, float ny) {
    const Vector2 s = ScreenSize();
    return {nx * s.x, (1.0f - ny) * s.y};
}

// The event's coordinates are scaled to pixels first and then flipped. With a scale of 2 and a
// height of 1000, (100, 50) becomes (200, 900).
Vector2 MousePoint(int x, int y) {
    const float k = Screen::pixelScale();
    return {static_cast<float>(x) * k, ScreenSize().y - static_cast<float>(y) * k};
}

void Push(State& s, Raw r) {
    s.queue.push_back(r);
}

bool Ending(TouchPhase p) {
    return p == TouchPhase::Ended || p == TouchPhase::Canceled;
}

// Applies one queued event. False when it conflicts with a change already made in this poll;
// it then waits for the next poll.
bool Apply(State& s, World& world, const Raw& r) {
    // Returning true removes the event from the queue, even when it was ignored. A branch that
    // returns false must not have changed anything, because the same event is applied again in the
    // next poll.
    switch (r.kind) {
        case Raw::Kind::FingerDown:
            if (s.hasTouch) {
                if (!Ending(s.touch.phase)) return true;  // another finger: not followed
                // The ended touch must stay readable for this frame. The next poll clears it
                // first, and then this press can begin.
                return false;                             // a new touch right after one ended
            }
            s.hasTouch = true;
            s.finger = r.finger;
            s.touch = Touch{};
            s.touch.position = r.point;
            s.touch.phase = TouchPhase::Began;
            s.touchChanged = true;
            return true;
        case Raw::Kind::FingerMove:
        case Raw::Kind::FingerUp:
        case Raw::Kind::FingerCancel: {
            // Drops events of fingers that are not followed, and late ones for a touch that is
            // already over.
            if (!s.hasTouch || s.finger != r.finger || Ending(s.touch.phase)) return true;
            // Began has to last one frame. A press and release that arrive together show as Began
            // in one poll and Ended in the next.
            if (s.touchChanged && s.touch.phase == TouchPhase::Began) return false;
            // A cancel has no point of its own, so the last known position stays.
            if (r.kind != Raw::Kind::FingerCancel) {
                // Adds up over the moves of one poll: going from x 10 to 15 and then to 22 leaves
                // a delta of 12.
                s.touch.deltaPosition += r.point - s.touch.position;
                s.touch.position = r.point;
            }
            s.touch.phase = r.kind == Raw::Kind::FingerMove ? TouchPhase::Moved
                            : r.kind == Raw::Kind::FingerUp ? TouchPhase::Ended
                                                            : TouchPhase::Canceled;
            s.touchChanged = true;
            return true;
        }
        case Raw::Kind::MouseDown:
            if (r.button < 0 || r.button >= kButtons) return true;
            // A button changes at most once per poll, otherwise a fast click would set and clear
            // it before the game could look.
            if (s.buttonDown[r.button] || s.buttonUp[r.button]) return false;
            s.mouse = r.point;
            // Already held: the position is taken, but no second press is reported.
            if (s.button[r.button]) return true;
            s.button[r.button] = s.buttonDown[r.button] = true;
            return true;
        case Raw::Kind::MouseUp:
            if (r.button < 0 || r.button >= kButtons) return true;
            if (s.buttonDown[r.button] || s.buttonUp[r.button]) return false;
            s.mouse = r.point;
            if (!s.button[r.button]) return true;
            s.button[r.button] = false;
            s.buttonUp[r.button] = true;
            return true;
        case Raw::Kind::MouseMove:
            s.mouse = r.point;
            return true;
        case Raw::Kind::KeyDown:
        case Raw::Kind::KeyUp: {
            const int k = static_cast<int>(r.key);
            // Index 0 and codes past the table are used up without effect, which keeps the array
            // accesses below in range.
            if (k <= 0 || k >= kKeys) return true;
            if (s.keyDown[k] || s.keyUp[k]) return false;
            const bool down = r.kind == Raw::Kind::KeyDown;
            // A repeated press or release changes nothing and so sets no one-frame flag.
            if (s.key[k] == down) return true;
            s.key[k] = down;
            (down ? s.keyDown : s.keyUp)[k] = true;
            s.keyboardSeen = s.keyboardSeen || down;
            return true;
        }
        case Raw::Kind::Pause:
        case Raw::Kind::Focus:
            if (!r.flag || r.kind == Raw::Kind::Pause) {
                // Leaving the game takes the finger away.
                const bool leaving = r.kind == Raw::Kind::Pause ? r.flag : !r.flag;
                if (leaving && s.hasTouch && !Ending(s.touch.phase)) {
                    // The whole event waits, its notification included, so that the game first
                    // sees the touch begin.
                    if (s.touchChanged && s.touch.phase == TouchPhase::Began) return false;
                    s.touch.phase = TouchPhase::Canceled;
                    s.touchChanged = true;
                }
            }
            if (r.kind == Raw::Kind::Pause) {
                // Several SDL events can report the same pause, such as minimizing and going to
                // the background, so a repeated state is not notified again. Focus has no such
                // filter.
                if (s.paused == r.flag) return true;
                s.paused = r.flag;
                world.NotifyPause(r.flag);
            } else {
                world.NotifyFocus(r.flag);
            }
            return true;
        case Raw::Kind::Quit:
            // The frame loop stops and delivers the quit notification once, on its way out.
            world.RequestQuit();
            return true;
    }
    return true;
}

// Opposite keys cancel out: left and right together give 0, as does no key at all. Two keys for
// the same side count once.
float Raw1(const State& s, KeyCode neg1, KeyCode neg2, KeyCode pos1, KeyCode pos2) {
    auto held = [&](KeyCode k) { return s.key[static_cast<size_t>(k)]; };
    const bool neg = held(neg1) || held(neg2);
    const bool pos = held(pos1) || held(pos2);
    return (pos ? 1.0f : 0.0f) - (neg ? 1.0f : 0.0f);
}

float RawHorizontal(const State& s) {
    return Raw1(s, KeyCode::LeftArrow, KeyCode::A, KeyCode::RightArrow, KeyCode::D);
}
float RawVertical(const State& s) {
    return Raw1(s, KeyCode::DownArrow, KeyCode::S, KeyCode::UpArrow, KeyCode::W);
}

// Moves an axis value towards its target without overshooting, at one rate while a key is held and
// another when it falls back to 0. If the sensitivity step is 0.1, 0.95 heading for 1 lands on 1,
// and 0.6 with a target of -1 snaps to 0 and ends at -0.1.
float Smooth(float value, float target, float dt) {
    if (target != 0 && value != 0 && (target > 0) != (value > 0)) value = 0;  // snap on reversal
    if (target != 0) {
        const float step = Input::axisSensitivity * dt;
        return target > value ? std::min(target, value + step) : std::max(target, value - step);
    }
    const float step = Input::axisGravity * dt;
    return value > 0 ? std::max(0.0f, value - step) : std::min(0.0f, value + step);
}

}  // namespace

// ---------------------------------------------------------------- reads

int Input::touchCount() {
    EnsureAttached();
    // At most one finger is followed, so the count is 0 or 1. It is still 1 in the frame where the
    // touch ends.
    return S().hasTouch ? 1 : 0;
}

Touch Input::GetTouch(int index) {
    if (index < 0 || index >= touchCount())
        throw std::out_of_range("Input::GetTouch: index " + std::to_string(index) + " out of range");
    return S().touch;
}

void Input::SetCaptured(bool captured) {
    S().captured = captured;
}
bool Input::captured() {
    return S().captured;
}

bool Input::GetMouseButton(int b) {
    // A button outside the range reads as not pressed; the range tests come first so that the
    // array is not indexed with it.
    return b >= 0 && b < kButtons && S().button[b];
}
bool Input::GetMouseButtonDown(int b) {
    return b >= 0 && b < kButtons && S().buttonDown[b];
}
bool Input::GetMouseButtonUp(int b) {
    return b >= 0 && b < kButtons && S().buttonUp[b];
}
Vector2 Input::mousePosition() {
    return S().mouse;
}
std::optional<Vector2> Input::TapDown() {
    // A touch takes precedence: while one exists the mouse is not asked, even if the touch began
    // earlier.
    if (touchCount() > 0) {
        const Touch t = GetTouch(0);
        if (t.phase == TouchPhase::Began) return t.position;
        return std::nullopt;
    }
    if (GetMouseButtonDown(0)) return mousePosition();
    return std::nullopt;
}

namespace {
// Gives 0 for codes outside the table, which the callers below read as "not pressed".
int KeyIndex(KeyCode k) {
    const int i = static_cast<int>(k);
    return i > 0 && i < kKeys ? i : 0;
}
}  // namespace

bool Input::GetKey(KeyCode k) {
    return KeyIndex(k) && S().key[KeyIndex(k)];
}
bool Input::GetKeyDown(KeyCode k) {
    return KeyIndex(k) && S().keyDown[KeyIndex(k)];
}
bool Input::GetKeyUp(KeyCode k) {
    return KeyIndex(k) && S().keyUp[KeyIndex(k)];
}
bool Input::keyboardSeen() {
    return S().keyboardSeen;
}

// Mouse buttons count as keys here; a touch does not.
bool Input::anyKey() {
    const auto& s = S();
    return std::any_of(s.key.begin(), s.key.end(), [](bool b) { return b; }) ||
           std::any_of(s.button.begin(), s.button.end(), [](bool b) { return b; });
}

float Input::GetAxis(std::string_view name) {
    // The smoothed value from the latest poll, while GetAxisRaw works its answer out from the held
    // keys. Names are compared exactly, and an unknown one throws.
    if (name == "Horizontal") return S().horizontal;
    if (name == "Vertical") return S().vertical;
    throw std::invalid_argument("Input axis " + std::string(name) + " is not set up");
}

float Input::GetAxisRaw(std::string_view name) {
    if (name == "Horizontal") return RawHorizontal(S());
    if (name == "Vertical") return RawVertical(S());
    throw std::invalid_argument("Input axis " + std::string(name) + " is not set up");
}

// ---------------------------------------------------------------- feeding

void Input::HandleEvent(const SDL_Event& e) {
    // Nothing below changes what the game reads; events are queued until Poll applies them.
    EnsureAttached();
    State& s = S();
    switch (e.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL can make finger events out of mouse input, and mouse events out of touches. Both
            // copies are dropped, here and in the mouse cases, or one gesture would count twice.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            Raw r{e.type == SDL_FINGERDOWN     ? Raw::Kind::FingerDown
                  : e.type == SDL_FINGERMOTION ? Raw::Kind::FingerMove
                                               : Raw::Kind::FingerUp};
            r.finger = static_cast<long long>(e.tfinger.fingerId);
            r.point = FingerPoint(e.tfinger.x, e.tfinger.y);
            Push(s, r);
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            Raw r{e.type == SDL_MOUSEBUTTONDOWN ? Raw::Kind::MouseDown : Raw::Kind::MouseUp};
            r.button = ButtonFromSdl(e.button.button);
            if (r.button < 0) return;
            r.point = MousePoint(e.button.x, e.button.y);
            Push(s, r);
            return;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            Raw r{Raw::Kind::MouseMove};
            r.point = MousePoint(e.motion.x, e.motion.y);
            Push(s, r);
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // The system's auto-repeat is not a new press.
            if (e.key.repeat) return;
            Raw r{e.type == SDL_KEYDOWN ? Raw::Kind::KeyDown : Raw::Kind::KeyUp};
            r.key = FromSdl(e.key.keysym.sym);
            if (r.key == KeyCode::None) return;
            Push(s, r);
            return;
        }
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERFOREGROUND: {
            Raw r{Raw::Kind::Pause};
            r.flag = e.type == SDL_APP_WILLENTERBACKGROUND;
            Push(s, r);
            return;
        }
        case SDL_WINDOWEVENT: {
            // Starts as a pause event; the focus cases replace it, and other window events leave
            // without queuing anything.
            Raw r{Raw::Kind::Pause};
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                    r.flag = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    r.flag = false;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    r = Raw{Raw::Kind::Focus};
                    r.flag = false;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    r = Raw{Raw::Kind::Focus};
                    r.flag = true;
                    break;
                default:
                    return;
            }
            Push(s, r);
            return;
        }
        case SDL_QUIT:
            // Queued like the rest, so input that came before it is applied first.
            Push(s, Raw{Raw::Kind::Quit});
            return;
        default:
            return;
    }
}

void Input::Play(const InputScript& script) {
    EnsureAttached();
    auto& s = S().script;
    s.insert(s.end(), script.actions().begin(), script.actions().end());
    // Frames are compared with the world's frame count, so scripts played together are merged on
    // one timeline. The sort is stable: a press and a release set for the same frame keep their
    // order. Poll relies on this sorting to stop at the first action that is not due.
    std::stable_sort(s.begin(), s.end(), [](const auto& a, const auto& b) { return a.frame < b.frame; });
}

void Input::StopScript() {
    // Drops the actions that are still to come. Events already queued, and a key or finger the
    // script is holding, stay as they are.
    S().script.clear();
}

// ---------------------------------------------------------------- frame

void Input::Attach(World& world) {
    State& s = world.Get<State>();
    // One poll per frame only: a second one would clear the one-frame flags before the game had
    // read them.
    if (s.system) return;
    // The system and the state both belong to the world, so they go with it.
    s.system = world.AddSystem(World::Phase::InputPoll, [&world] { Input::Poll(world); });
}

bool Input::attached() {
    const World* w = World::TryCurrent();
    const State* s = w ? w->Find<State>() : nullptr;
    // False without a world, and also while the world has no input state yet.
    return s && s->system;
}

void Input::Poll(World& world) {
    State& s = world.Get<State>();
    // The poll runs before the frame's clock advances: the unscaled delta still holds the time
    // since the previous poll.
    const float dt = world.time().unscaledDeltaTime;
    const long long frame = world.time().frameCount;

    // Script actions due now join the queue as if the platform had sent them.
    size_t due = 0;
    // Also takes actions whose frame has already passed, so a script added late catches up in this
    // poll.
    while (due < s.script.size() && s.script[due].frame <= frame) {
        const auto& a = s.script[due++];
        switch (a.kind) {
            case InputScript::Kind::Press:
                // Scripted touches share the finger number -1, which is how their moves and
                // releases find the touch their press began.
                Push(s, {Raw::Kind::FingerDown, -1, a.point});
                break;
            case InputScript::Kind::Move:
                Push(s, {Raw::Kind::FingerMove, -1, a.point});
                break;
            case InputScript::Kind::Release:
                Push(s, {Raw::Kind::FingerUp, -1, a.point});
                break;
            case InputScript::Kind::Cancel:
                Push(s, {Raw::Kind::FingerCancel, -1});
                break;
            case InputScript::Kind::KeyDown:
                Push(s, {Raw::Kind::KeyDown, 0, {}, 0, a.key});
                break;
            case InputScript::Kind::KeyUp:
                Push(s, {Raw::Kind::KeyUp, 0, {}, 0, a.key});
                break;
        }
    }
    s.script.erase(s.script.begin(), s.script.begin() + static_cast<std::ptrdiff_t>(due));

    // Last frame's one-frame states end.
    if (s.hasTouch) {
        // The end has been readable for a frame, so the touch can go now. This must come before
        // the queue is applied, or a waiting press would be held back again.
        if (Ending(s.touch.phase)) {
            s.hasTouch = false;
        } else {
            s.touch.phase = TouchPhase::Stationary;
            s.touch.deltaPosition = {0, 0};
        }
    }
    s.touch.deltaTime = dt;
    // Cleared before the queue runs, since Apply uses these flags to tell what has changed in this
    // poll.
    s.touchChanged = false;
    s.buttonDown.fill(false);
    s.buttonUp.fill(false);
    s.keyDown.fill(false);
    s.keyUp.fill(false);

    while (!s.queue.empty()) {
        const Raw r = s.queue.front();
        // Stops at the first event that has to wait, and those behind it wait too, which keeps
        // their order. Press, release and press arriving together take three polls: Began, Ended,
        // Began.
        if (!Apply(s, world, r)) break;
        s.queue.pop_front();
    }

    // Comes after the queue, so a key pressed in this poll already moves the axis.
    s.horizontal = Smooth(s.horizontal, RawHorizontal(s), dt);
    s.vertical = Smooth(s.vertical, RawVertical(s), dt);
}

}  // namespace Platform
