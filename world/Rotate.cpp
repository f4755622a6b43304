#include "world/Rotate.h"

#include <cmath>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"

namespace Racer {

void Rotate::Awake() {
    Platform::Vector3 e = transform().localEulerAngles();
    for (int i = 0; i < 3; ++i) e[i] = std::fmod(std::fmod(e[i], 360.0f) + 360.0f, 360.0f);
    init = e;
    t = 0;
}

void Rotate::LateUpdate() {
    // 3.141596 as the swing has always used; not pi to full precision.
    const float k =
        range <= 0 ? 1.0f : std::sin(Platform::Time::time() * 360 * 3.141596f / range) * Platform::Time::timeScale();
    t += k * speed * 1.2f;
    transform().SetLocalEulerAngles(init + axis * t);
}

}  // namespace Racer
