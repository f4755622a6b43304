#include "ui/Appear.h"

#include "platform/runtime/GameObject.h"
#include "platform/tween/Tweens.h"
#include "utility/random/Randomly.h"

using Engine::UI::RectTransform;

void Appear::Awake() {
    t = GetComponent<RectTransform>();
    if (RectTransform* rt = t.get()) targetPos = rt->anchoredPosition;
    if (!enabled()) Hide();
}

void Appear::OnEnable() {
    Stop();
    const float delay = Utility::Random::Randomly::probability() / 5;
    Engine::Transform& tr = transform();
    switch (type) {
        case Type::Expand:
            Engine::Tweens::Scale(tr, Engine::Vector3(1, 1, 1), expandTime)
                .SetDelay(delay)
                .SetEase(Engine::Ease::OutElastic, elasticity);
            break;
        case Type::FromLeft:
            if (RectTransform* rt = t.get()) {
                rt->anchoredPosition.x = -rt->rect().width;
                Engine::Ref<RectTransform> ref(rt);
                Engine::Tweens::To([ref] { return ref ? ref->anchoredPosition.x : 0.0f; },
                                   [ref](float x) {
                                       if (RectTransform* r = ref.get()) r->anchoredPosition.x = x;
                                   },
                                   targetPos.x, slideTime)
                    .SetDelay(delay)
                    .SetEase(Engine::Ease::OutElastic, elasticity)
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
    Engine::Tweens::Kill(&transform());
}

void Appear::Hide() {
    switch (type) {
        case Type::Expand:
            transform().localScale = Engine::Vector3(0, 0, 0);
            break;
        case Type::FromLeft:
            if (RectTransform* rt = t.get()) rt->anchoredPosition.x = -rt->rect().width;
            break;
        default:
            break;
    }
}
