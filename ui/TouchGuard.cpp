/*
 * Restarts the overlay's fade from a fixed black each time, after killing the running one: from
 * clear up to `dimming`, or from half opacity, whatever `dimming` is, down to 0.
 */
#include "ui/TouchGuard.h"

#include "platform/tween/Tweens.h"

namespace Racer {

void TouchGuard::OnEnable() {
    Platform::UI::Image* o = overlay.get();
    if (!o) return;
    Platform::Tweens::Kill(o);
    o->color = Platform::Color(0, 0, 0, 0);
    Platform::Tweens::Fade(*o, dimming, fadeTime);
}

void TouchGuard::OnDisable() {
    Platform::UI::Image* o = overlay.get();
    if (!o) return;
    Platform::Tweens::Kill(o);
    o->color = Platform::Color(0, 0, 0, 0.5f);
    Platform::Tweens::Fade(*o, 0, fadeTime);
}

}  // namespace Racer
