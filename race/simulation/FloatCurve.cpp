/*
 * Looks up a piecewise linear curve by binary search, which relies on the constructor having
 * sorted the keys by time.
 */
#include "race/simulation/FloatCurve.h"

#include <algorithm>

namespace Racer {

FloatCurve::FloatCurve(std::vector<Key> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

float FloatCurve::Evaluate(float t) const {
    if (keys_.empty()) return 0;
    if (!(t > keys_.front().time)) return keys_.front().value;  // also for NaN
    if (t >= keys_.back().time) return keys_.back().value;
    // t now lies strictly between the end keys' times, so hi is never the first key and hi - 1
    // exists.
    auto hi = std::upper_bound(keys_.begin(), keys_.end(), t, [](float x, const Key& k) { return x < k.time; });
    auto lo = hi - 1;
    const float span = hi->time - lo->time;
    if (span <= 0) return hi->value;
    return lo->value + (hi->value - lo->value) * ((t - lo->time) / span);
}

}  // namespace Racer
