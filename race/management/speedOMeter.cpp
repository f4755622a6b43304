/*
 * Each Update eases the shown speed, both arcs and the needle by a fixed fraction towards values
 * taken from the vehicle. Arcs, needle and number all work from the eased speed, and without a
 * vehicle they settle back to rest.
 */
#include "race/management/speedOMeter.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"
#include "utility/random/Randomly.h"

namespace Racer {

namespace {
float Saturate(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
// "{0:N0}": thousands separated by commas, no decimals.
std::string Grouped(long long n) {
    std::string digits = std::to_string(n < 0 ? -n : n);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever a multiple of three digits is left: 1234567 gets one before the
        // 2 and one before the 5.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return n < 0 ? "-" + out : out;
}
}  // namespace

void speedOMeter::Update() {
    const float carSpeed = vehicle ? vehicle->Speed : 0;
    const float carBoost = vehicle ? vehicle->Boost : 0;
    cmph += (carSpeed * unit - cmph) * 0.16f;
    const float full = fullScale > 0 ? fullScale : 180;
    const float s1 = Saturate(cmph / full);
    const float s2 = Saturate(cmph / full + carBoost / (2 * full));
    // The droop: at full scale it is 0.25, so the speed arc settles at 0.8 - 0.25 = 0.55.
    const float q = cmph / (4 * full);
    if (filler) filler->fillAmount += (s1 * 0.8f - q - filler->fillAmount) * 0.15f;
    const float b = s2 * 0.8f - q;
    if (boost) boost->fillAmount += (b - boost->fillAmount) * 0.2f;
    const float bias = Utility::Random::Randomly::bias();
    needlePoint += (90 - 360 * b + 3 * bias - q - needlePoint) * 0.25f;
    if (needle) needle->transform().SetLocalEulerAngles({0, 0, needlePoint});
    if (text) text->text = Grouped(static_cast<long long>(std::floor(cmph)));
}

}  // namespace Racer
