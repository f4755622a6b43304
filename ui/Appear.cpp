/*
 * Plays the entrance as a tween on the element's scale or anchored x. Awake notes the resting
 * place, OnEnable starts the tween and OnDisable returns the element to the hidden pose; both stop
 * a running tween first, so an old one cannot pull against the new state.
 */
#include "ui/Appear.h"

#include "platform/runtime/GameObject.h"
#include "platform/tween/Tweens.h"
#include "utility/random/Randomly.h"

namespace Racer {

using Platform::UI::RectTransform;

void Appear::Awake() {
    t = GetComponent<RectTransform>();
    // Read before Hide can move the element, or the slide would end at the hidden place.
    if (RectTransform* rt = t.get()) targetPos = rt->anchoredPosition;
    if (!enabled()) Hide();
}

void Appear::OnEnable() {
    Stop();
    const float delay = Utility::Random::Randomly::probability() / 5;
    Platform::Transform& tr = transform();
    switch (type) {
        case Type::Expand:
            Platform::Tweens::Scale(tr, Platform::Vector3(1, 1, 1), expandTime)
                .SetDelay(delay)
                .SetEase(Platform::Ease::OutElastic, elasticity);
            break;
        case Type::FromLeft:
            if (RectTransform* rt = t.get()) {
                // A width of 300 and a rest at x = 40 give a slide from -300 to 40.
                rt->anchoredPosition.x = -rt->rect().width;
                Platform::Ref<RectTransform> ref(rt);
                Platform::Tweens::To([ref] { return ref ? ref->anchoredPosition.x : 0.0f; },
                                     [ref](float x) {
                                         // The element may be gone by the time the tween writes.
                                         if (RectTransform* r = ref.get()) r->anchoredPosition.x = x;
                                     },
                                     targetPos.x, slideTime)
                    .SetDelay(delay)
                    .SetEase(Platform::Ease::OutElastic, elasticity)
                    .SetTarget(&tr);
            }
            break;
        default:
            break;
    }
}

void Appear::OnDisable() {
    Stop();
    Hide();
}

void Appear::Stop() {
    // Finds tweens by their target, which is why the slide names the transform with SetTarget.
    Platform::Tweens::Kill(&transform());
}

void Appear::Hide() {
    switch (type) {
        case Type::Expand:
            transform().localScale = Platform::Vector3(0, 0, 0);
            break;
        case Type::FromLeft:
            if (RectTransform* rt = t.get()) rt->anchoredPosition.x = -rt->rect().width;
            break;
        default:
            break;
    }
}

}  // namespace Racer
