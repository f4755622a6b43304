/*
 * Compares each set of tiers with the last one heard and clunks on a difference.
 */
#include "audio/MountSound.h"

#include "audio/GameSounds.h"

namespace Racer {

bool MountSound::Heard(const std::array<int, 3>& tiers) {
    const bool changed = last_ && *last_ != tiers;
    last_ = tiers;
    if (changed) GameSounds::Mounted();
    return changed;
}

}  // namespace Racer
