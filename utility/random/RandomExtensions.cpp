/*
 * Maps a uniform draw to an index by walking the running sum of the weights, and throws when the
 * inputs do not match or no index is reached.
 */
#include "utility/random/RandomExtensions.h"

#include "platform/runtime/Log.h"
#include "utility/math/FloatExtensions.h"

namespace Racer {

namespace Utility::Random {

int WeightedIndex(size_t count, std::span<const float> weights, float v) {
    if (count == 0 || weights.empty() || count != weights.size()) throw PickError("unmatched item/frequency pairs.");
    float total = 0;
    for (float w : weights) total += w;
    const float r = total * v;
    int index = -1;
    float sum = 0;
    int added = 0;
    if (r >= 0) {
        for (size_t k = 0; k < weights.size(); ++k) {
            sum += weights[k];
            ++added;
            // Weights {1, 3} with v = 0.25 give r = 1: the first sum, 1, does not exceed it, so
            // index 1 is chosen.
            if (r < sum) {
                index = static_cast<int>(k);
                break;
            }
        }
    }
    const int last = static_cast<int>(count) - 1;
    // Reached without an index when v is 1 or all weights are zero, since r then equals the final
    // sum.
    if (index < 0 || index > last) {
        const std::string text = "InconsistencyError: " + Math::ToText(r) + "/" + Math::ToText(sum) + " -> " +
                                 std::to_string(added) + "/" + std::to_string(last);
        Platform::Log::Error(text);
        throw PickError(text);
    }
    return index;
}

}  // namespace Utility::Random

}  // namespace Racer
