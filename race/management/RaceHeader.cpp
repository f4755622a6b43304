/*
 * Turns the two cars' track distances into an eased progress bar, an eased opponent blip and a
 * rank badge. Setup must run first, since it sets the length the ratios divide by. Refresh rereads
 * both distances on each call, but judges the rank only about twice a second.
 */
#include "race/management/RaceHeader.h"

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"

namespace Racer {

void RaceHeader::Setup(Platform::Spline& t) {
    track = &t;
    // A 2400-unit track gives 2000, so Progress() reaches 1 at distance 1997.
    length = t.Length() - finishBeforeEnd;
    Refresh();
    shouldRefresh = Utility::Scheduling::For(false, 0.2f);
}

float RaceHeader::DistanceOf(const Platform::Ref<Platform::Behaviour>& car) {
    const auto* follower = dynamic_cast<const TrackFollower*>(car.get());
    return follower ? follower->TrackSample().distance : 0.0f;
}

void RaceHeader::Refresh() {
    _myDistance = DistanceOf(me);
    _opponentDistance = DistanceOf(opponent);
    if (progress) progress->fillAmount += (Progress() - progress->fillAmount) * 0.1f;
    if (opponentBlip) {
        if (auto* rt = opponentBlip->gameObject().GetComponent<Platform::UI::RectTransform>()) {
            const float x = _opponentDistance / length * barWidth;
            rt->anchoredPosition = {rt->anchoredPosition.x + (x - rt->anchoredPosition.x) * 0.1f, 0};
        }
    }
    shouldRefresh.OnUpdate();
    if (!shouldRefresh) return;
    shouldRefresh = Utility::Scheduling::For(false, 0.5f);
    const float d = _opponentDistance - _myDistance;
    // A gap of 0.2 units or less keeps the old rank, so cars running side by side don't make the
    // badge flicker.
    if (d > 0.2f) {
        if (_rank == 1 && rank) {
            rank->text = "2<size=40>ND</size>";
            Punch(-0.25f);
        }
        _rank = 2;
    } else if (d < -0.2f) {
        if (_rank == 2 && rank) {
            rank->text = "1<size=40>ST</size>";
            Punch(0.25f);
        }
        _rank = 1;
    }
}

void RaceHeader::Punch(float amount) {
    Platform::Tweens::PunchScale(rank->transform(), amount, 0.36f, 4, 0.5f);
}

}  // namespace Racer
