/*
 * Expands a drag into the single press, move and release actions that a script stores.
 */
#include "platform/input/InputScript.h"

namespace Platform {

InputScript& InputScript::Drag(long long frame, Vector2 from, Vector2 to, int moves) {
    Press(frame, from.x, from.y);
    if (moves < 1) moves = 1;
    // With frame 10 and four moves, these fall on frames 11 to 14 and the release on 15.
    for (int i = 1; i <= moves; ++i) {
        const Vector2 p = from + (to - from) * (static_cast<float>(i) / static_cast<float>(moves));
        Move(frame + i, p.x, p.y);
    }
    return Release(frame + moves + 1, to.x, to.y);
}

}  // namespace Platform
