/*
 * Start gathers the scenery pieces below this object; Update then shifts each by one frame's
 * displacement, which is zero without a car.
 */
#include "world/Treadmill.h"

#include "economy/Vehicle.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "world/EnvironmentElement.h"

namespace Racer {

void Treadmill::Start() {
    elements.clear();
    for (EnvironmentElement* e : gameObject().GetComponentsInChildren<EnvironmentElement>(true))
        elements.emplace_back(e);
}

void Treadmill::Update() {
    const Vehicle* v = car.get();
    displacement = Platform::Time::deltaTime() * (v ? v->Speed : 0.0f);
    for (auto& ref : elements) {
        EnvironmentElement* e = ref.get();
        if (!e) continue;
        Platform::Vector3 p = e->localPosition();
        // The test uses the position after the move: with band -100 to 100 and displacement 2, z
        // -99 would reach -101, so the piece is reset and wraps to about 99.
        if (Utility::Math::IsWithin(p.z - displacement, band)) {
            p.z = move(p.z);
        } else {
            e->Reset(env);
            p.z = moveBounded(p.z);
        }
        e->SetLocalPosition(p);
    }
}

}  // namespace Racer
