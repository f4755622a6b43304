#pragma once
// Synthetic touches (and keys) on given frames, for headless runs and tests. Frames are the
// World's frame numbers (Time::frameCount() during the frame, the first stepped frame being 1).
// Points are screen pixels, origin at the lower-left corner. The script drives the same touch
// as the platform's finger events do, so everything that reads Input sees no difference.
//
//   Input::Play(InputScript().Press(3, 540, 960).Move(5, 700, 960).Release(6, 700, 960));
#include <vector>

#include "platform/input/KeyCode.h"
#include "platform/math/Types.h"

namespace Platform {

class InputScript {
public:
    enum class Kind { Press, Move, Release, Cancel, KeyDown, KeyUp };
    struct Action {
        long long frame = 0;
        Kind kind = Kind::Press;
        Vector2 point{0, 0};
        KeyCode key = KeyCode::None;
    };

    InputScript& Press(long long frame, float x, float y) { return Add({frame, Kind::Press, {x, y}}); }
    InputScript& Move(long long frame, float x, float y) { return Add({frame, Kind::Move, {x, y}}); }
    InputScript& Release(long long frame, float x, float y) { return Add({frame, Kind::Release, {x, y}}); }
    // The system takes the touch away (no release).
    InputScript& Cancel(long long frame) { return Add({frame, Kind::Cancel}); }
    InputScript& KeyDown(long long frame, KeyCode key) { return Add({frame, Kind::KeyDown, {0, 0}, key}); }
    InputScript& KeyUp(long long frame, KeyCode key) { return Add({frame, Kind::KeyUp, {0, 0}, key}); }

    // Press on `frame`, release at the same point on the next frame.
    InputScript& Tap(long long frame, float x, float y) { return Press(frame, x, y).Release(frame + 1, x, y); }
    // Press at `from` on `frame`, move in `moves` even steps on the following frames to `to`,
    // release there on the frame after the last move.
    InputScript& Drag(long long frame, Vector2 from, Vector2 to, int moves);

    const std::vector<Action>& actions() const { return actions_; }
    bool empty() const { return actions_.empty(); }

private:
    InputScript& Add(Action a) {
        actions_.push_back(a);
        return *this;
    }
    std::vector<Action> actions_;
};

}  // namespace Platform
