/*
 * Writes one racer into a list row and animates the row's position. Fill allows for reuse: the
 * labels' own colours are set aside while the player's tint is on and put back for the next racer.
 * Move and Wiggle tween the same anchored position through Getter and Setter and register
 * animTarget as the tween's target, which lets Wiggle find a slide still under way.
 */
#include "race/management/RankCell.h"

#include <functional>

#include "platform/tween/Tweens.h"
#include "race/management/Flags.h"

namespace Racer {

namespace {
using Platform::UI::RectTransform;

// The lambda holds its own copy of the Ref, since the tween goes on calling it after Move or
// Wiggle has returned.
std::function<Platform::Vector2()> Getter(const Platform::Ref<RectTransform>& r) {
    return [r] { return r ? r->anchoredPosition : Platform::Vector2(0, 0); };
}
std::function<void(Platform::Vector2)> Setter(const Platform::Ref<RectTransform>& r) {
    return [r](Platform::Vector2 v) {
        if (r) r->anchoredPosition = v;
    };
}
}  // namespace

Platform::Color RankCell::PlayerTint() {
    return Platform::Color::HSVToRGB(1.0f / 3.0f, 0.67f, 0.8f);
}

void RankCell::Fill(int rank, const User& u) {
    user = u;
    if (rankLabel) rankLabel->text = std::to_string(rank) + ".";
    if (nameLabel) nameLabel->text = u.name;
    if (u.name == playerName) {
        if (flagContainer) flagContainer->SetActive(false);
        // Saved only on the first tint: filling the player's row twice running would otherwise
        // store the green as the labels' own colour.
        if (!tinted_) {
            rankColor_ = rankLabel ? rankLabel->color : Platform::Color::white();
            nameColor_ = nameLabel ? nameLabel->color : Platform::Color::white();
            tinted_ = true;
        }
        const Platform::Color tint = PlayerTint();
        if (rankLabel) rankLabel->color = tint;
        if (nameLabel) nameLabel->color = tint;
        return;
    }
    // A cell that showed the player's row before gets its flag and colours back.
    if (flagContainer) flagContainer->SetActive(true);
    if (tinted_) {
        if (rankLabel) rankLabel->color = rankColor_;
        if (nameLabel) nameLabel->color = nameColor_;
        tinted_ = false;
    }
    if (flag) flag->sprite = Flags::Get(u.flag);
}

void RankCell::Move(float duration, const Platform::Vector2& amount) {
    RectTransform* r = animTarget.get();
    if (!r) return;
    Platform::Tweens::To(Getter(animTarget), Setter(animTarget), amount, duration)
        .SetDelay(moveDelay)
        .SetEase(Platform::Ease::OutElastic)
        .SetTarget(r);
}

void RankCell::Wiggle() {
    RectTransform* r = animTarget.get();
    if (!r) return;
    // Ended before the punch is made, so that two tweens don't write the same position.
    Platform::Tweens::Complete(r);
    Platform::Tweens::Punch(Getter(animTarget), Setter(animTarget), Platform::Vector2(0, 20), 0.67f, 8)
        .SetDelay(wiggleDelay)
        .SetTarget(r);
}

}  // namespace Racer
