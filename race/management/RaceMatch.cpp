/*
 * Moves the versus panel on and off screen and fills in its texts. Show puts each piece at its
 * hidden position or zero scale, then starts a tween to its resting place, while Hide plays the
 * way out and switches the object off at the end. Pieces missing from the scene are skipped one by
 * one, so a partly wired panel still opens and closes.
 */
#include "race/management/RaceMatch.h"

#include <string>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Screen.h"
#include "platform/runtime/Transform.h"
#include "platform/tween/Tweens.h"
#include "race/management/Flags.h"
#include "utility/random/Randomly.h"

namespace Racer {

namespace {
using Platform::UI::RectTransform;
// The tween runs over later frames, so both callbacks hold a Ref and test it: a panel destroyed
// halfway reads as 0 and writes nothing.
Platform::TweenHandle AnchoredY(RectTransform& r, float y, float duration) {
    Platform::Ref<RectTransform> ref = &r;
    return Platform::Tweens::To([ref] { return ref ? ref->anchoredPosition.y : 0.0f; },
                                [ref](float v) {
                                    if (ref) ref->anchoredPosition.y = v;
                                },
                                y, duration)
        .SetTarget(&r);
}
void SetTier(const Platform::Ref<Platform::UI::Text>& t, int tier) {
    if (t) t->text = std::to_string(tier);
}
}  // namespace

// The object is activated first and the start positions are set before any tween begins. On a
// screen 1920 high, the top starts at 1920 and the bottom at -1920, and both reach 0 in half a
// second.
void RaceMatch::Show() {
    gameObject().SetActive(true);
    const float h = static_cast<float>(Platform::Screen::height());
    if (top) {
        top->anchoredPosition = {0, h};
        AnchoredY(*top, 0, 0.5f).SetEase(Platform::Ease::OutQuint);
    }
    if (bottom) {
        bottom->anchoredPosition = {0, -h};
        AnchoredY(*bottom, 0, 0.5f).SetEase(Platform::Ease::OutQuint);
    }
    if (guard) guard->SetEnabled(true);
    if (versus) {
        versus->transform().localScale = {0, 0, 0};
        Platform::Tweens::Scale(versus->transform(), 1.0f, 1).SetDelay(0.25f).SetEase(Platform::Ease::OutElastic);
    }
    // The buttons pop in where they will stay: a finger aimed at one while it appears lands on it.
    using Utility::Random::Randomly;
    for (RectTransform* b : {accept.get(), cancel.get()}) {
        if (!b) continue;
        b->anchoredPosition.y = 100;
        b->transform().localScale = {0, 0, 0};
        // The random share, up to 0.1 s, makes each button take between 0.5 and 0.6 s, so the two
        // don't grow in lockstep.
        Platform::Tweens::Scale(b->transform(), 1.0f, 0.5f + Randomly::probability() / 10)
            .SetDelay(0.5f)
            .SetEase(Platform::Ease::OutBack);
    }
}

// The middle shrinks during the first 0.5 s, then the two halves leave, so the object stays active
// for 1.25 s. The guard goes at once rather than with the animation.
void RaceMatch::Hide() {
    const float h = static_cast<float>(Platform::Screen::height());
    if (top) AnchoredY(*top, h, 0.75f).SetDelay(0.5f).SetEase(Platform::Ease::InOutCirc);
    Platform::Ref<Platform::GameObject> self = &gameObject();
    // Switching the object off hangs on the end of the bottom half's tween, which runs as long as
    // the top's. With no bottom there is no tween to wait for, and the object goes off
    // immediately.
    if (bottom)
        AnchoredY(*bottom, -h, 0.75f).SetDelay(0.5f).SetEase(Platform::Ease::InOutCirc).OnComplete([self] {
            if (self) self->SetActive(false);
        });
    else
        gameObject().SetActive(false);
    if (guard) guard->SetEnabled(false);
    if (versus) Platform::Tweens::Scale(versus->transform(), 0.0f, 0.5f).SetEase(Platform::Ease::InElastic);
}

void RaceMatch::FillStats(const User& u, const UpgradeStatus& y, const UpgradeStatus& o) {
    SetTier(you.engine, y.engine);
    SetTier(you.wheels, y.wheels);
    SetTier(you.body, y.body);
    SetTier(opponent.engine, o.engine);
    SetTier(opponent.wheels, o.wheels);
    SetTier(opponent.body, o.body);
    if (username) username->text = u.name;
    if (flag) flag->sprite = Flags::Get(u.flag);
}

}  // namespace Racer
