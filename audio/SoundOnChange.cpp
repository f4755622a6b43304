/*
 * Remembers the last reading and reports differences; re-enabling forgets it, so the next reading
 * is silent.
 */
#include "audio/SoundOnChange.h"

namespace Racer {

bool SoundOnChange::Poll() {
    if (!read) return false;
    const int now = read();
    const bool changed = last_ && *last_ != now;
    const int from = last_.value_or(now);
    last_ = now;
    if (changed && play) play(from, now);
    return changed;
}

}  // namespace Racer
