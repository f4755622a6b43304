#pragma once
// A curve from float to float through keys, linear between them and flat beyond the ends.
// An empty curve is 0 everywhere.
#include <utility>
#include <vector>

namespace Racer {

class FloatCurve {
public:
    struct Key {
        float time = 0;
        float value = 0;
    };

    FloatCurve() = default;
    // Keys in any order; they are sorted by time.
    FloatCurve(std::vector<Key> keys);

    float Evaluate(float t) const;
    const std::vector<Key>& keys() const { return keys_; }

private:
    std::vector<Key> keys_;
};

}  // namespace Racer
