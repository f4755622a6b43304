#include "ui/TouchGuard.h"

#include "platform/tween/Tweens.h"

void TouchGuard::OnEnable() {
    Engine::UI::Image* o = overlay.get();
    if (!o) return;
    Engine::Tweens::Kill(o);
    o->color = Engine::Color(0, 0, 0, 0);
    Engine::Tweens::Fade(*o, dimming, fadeTime);
}

void TouchGuard::OnDisable() {
    Engine::UI::Image* o = overlay.get();
    if (!o) return;
    Engine::Tweens::Kill(o);
    o->color = Engine::Color(0, 0, 0, 0.5f);
    Engine::Tweens::Fade(*o, 0, fadeTime);
}
