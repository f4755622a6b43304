/*
 * One chance draw at start decides whether the object is moved beside the track or destroyed; a
 * kept object without a track stays put.
 */
#include "race/simulation/PositionRandomizer.h"

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "utility/random/Randomly.h"

using namespace Platform;

namespace Racer {
using Utility::Random::Randomly;

void PositionRandomizer::Start() {
    if (Randomly::Chance(probability))
        Randomize();
    else
        Destroy(&gameObject());
}

void PositionRandomizer::Randomize() {
    if (!track) {
        Log::Error("PositionRandomizer '" + gameObject().name + "' has no track", this);
        return;
    }
    // The jitter changes where along the track the projection lands; the sideways shift is drawn
    // separately from range.x.
    const Vector3 q = transform().position() - track->transform().position() + Randomly::unit() * range;
    const CurveSample s = track->GetProjectionSample(q);
    transform().SetPosition(s.location + s.binormal * (Randomly::bias() * range.x));
}

}  // namespace Racer
