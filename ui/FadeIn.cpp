/*
 * Multiplies the cover's alpha each frame by a share that falls with the square of the scene's
 * age, so the reductions pile up from frame to frame. From one second on the share is 0, which
 * forces the alpha to 0 and destroys the object.
 */
#include "ui/FadeIn.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/math/Types.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/World.h"

namespace Racer {

namespace {
bool ValidDuration(float d) {
    // Zero or infinity would make _left / duration a NaN, and the alpha would never pass the test
    // that ends the fade.
    return std::isfinite(d) && d > 0;
}
}  // namespace

void FadeIn::Awake() {
    overlay = GetComponent<Platform::UI::Image>();
    if (Platform::UI::Image* o = overlay.get())
        o->SetEnabled(true);
    else
        Platform::Log::Warning("FadeIn " + gameObject().name + " has no image to fade", this);
    if (!ValidDuration(duration))
        Platform::Log::Error("FadeIn " + gameObject().name + " has duration " + std::to_string(duration) +
                                 "; fading over the scene's first second regardless",
                             this);
    _left = duration;
    t = 0;
}

void FadeIn::Update() {
    Platform::UI::Image* o = overlay.get();
    if (!o) return;
    const float s = Platform::Time::timeSinceLevelLoad();
    // The share of the fade still left: _left / duration for a valid duration; an invalid
    // one is read as a duration of one second.
    const float share = 1 - std::min(s * s, 1.0f);
    const bool valid = ValidDuration(duration);
    // At half a second the share is 1 - 0.25 = 0.75, so a duration of 2 leaves 1.5.
    _left = valid ? duration * share : share;
    t = s;
    o->color.a *= valid ? _left / duration : share;
    if (std::fabs(o->color.a) < 8 * Platform::Epsilon) Platform::Destroy(&o->gameObject());
}

}  // namespace Racer
