/*
 * Builds one image and one tween sequence per coin: a burst outwards, then a flight to the target.
 * Fly starts them all at once with growing delays, and each sequence cleans up its own coin and
 * lowers the shared count when it completes.
 */
#include "ui/CoinFlight.h"

#include <cmath>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Widgets.h"

namespace Racer {

using Platform::Vector2;
using Platform::UI::RectTransform;

void CoinFlight::Fly() {
    RectTransform* goal = target.get();
    Platform::Transform* parent = goal ? goal->transform().parent() : nullptr;
    if (!goal || !parent) return;
    const Vector2 anchor = goal->anchorMin;
    const Vector2 end = goal->anchoredPosition;
    for (int i = 0; i < coins; ++i) {
        Platform::UI::Image* img = Platform::UI::Widgets::AddImage(
            *parent, "Flying Coin", "coin", Platform::Color::white(), anchor, from, {size, size});
        RectTransform& rt = img->rectTransform();
        Platform::Transform& t = img->transform();
        t.localScale = Platform::Vector3(0.2f, 0.2f, 1);
        const float a = Platform::Random::value() * 6.2831853f;
        // With a spread of 160 the radius is 64 to 160; the height is then cut to 0.6 of it,
        // giving a flat oval.
        const float r = spread * (0.4f + 0.6f * Platform::Random::value());
        const Vector2 out = from + Vector2(std::cos(a) * r, std::sin(a) * r * 0.6f);
        // The tweens run after Fly has returned, so they reach the coin through a Ref that is
        // checked each time.
        Platform::Ref<RectTransform> ref(&rt);
        auto get = [ref] { return ref ? ref->anchoredPosition : Vector2(0, 0); };
        auto set = [ref](Vector2 p) {
            if (RectTransform* x = ref.get()) x->anchoredPosition = p;
        };
        auto seq = Platform::Tweens::NewSequence();
        seq.Append(Platform::Tweens::To(get, set, out, burst).SetEase(Platform::Ease::OutCubic));
        seq.Insert(0, Platform::Tweens::Scale(t, Platform::Vector3(1, 1, 1), burst).SetEase(Platform::Ease::OutBack));
        seq.Append(Platform::Tweens::To(get, set, end, flight).SetEase(Platform::Ease::InCubic));
        // Starts at 0.25 + 0.33 = 0.58 s and lasts 0.22 s, so the shrinking ends with the landing
        // at 0.8 s.
        seq.Insert(burst + flight * 0.6f, Platform::Tweens::Scale(t, Platform::Vector3(0.6f, 0.6f, 1), flight * 0.4f));
        ++inFlight_;
        Platform::Ref<CoinFlight> self(this);
        Platform::Ref<Platform::GameObject> coin(&img->gameObject());
        seq.SetDelay(stagger * static_cast<float>(i)).SetTarget(&t).OnComplete([self, coin] {
            // The coin is removed even if this component is gone by then. The count drops before
            // `onLanded`, so the callback sees InFlight without this coin.
            if (Platform::GameObject* g = coin.get()) Platform::Destroy(g);
            if (CoinFlight* f = self.get()) {
                --f->inFlight_;
                if (f->onLanded) f->onLanded();
            }
        });
    }
}

void CoinFlight::OnDestroy() {
    inFlight_ = 0;
}

}  // namespace Racer
