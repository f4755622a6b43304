#pragma once
// Picks out of collections, uniformly or by weights, from the engine's one generator.
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "platform/runtime/Random.h"

namespace Racer {

namespace Utility::Random {

// Raised by a weighted pick whose items and weights cannot be matched up.
class PickError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The index a weighted pick lands on for the uniform draw v: the first weight that makes
// the running sum exceed total * v (a draw on a boundary belongs to the next item). Throws
// PickError for mismatched lengths and, after logging, when the weights run out.
int WeightedIndex(size_t count, std::span<const float> weights, float v);

// The item at a uniform index; the type's default for an empty collection (nothing drawn).
template <class C>
auto Pick(const C& choices) -> std::remove_cvref_t<decltype(choices[0])> {
    using T = std::remove_cvref_t<decltype(choices[0])>;
    const auto n = static_cast<int>(std::size(choices));
    if (n == 0) return T{};
    return choices[static_cast<size_t>(Platform::Random::Range(0, n))];
}

// The item chosen by weights, one weight per item in item order.
template <class C>
auto Pick(const C& choices, std::span<const float> weights) -> std::remove_cvref_t<decltype(choices[0])> {
    // Mismatched input fails before anything is drawn.
    if (std::size(choices) == 0 || weights.empty() || std::size(choices) != weights.size())
        throw PickError("unmatched item/frequency pairs.");
    const int i = WeightedIndex(std::size(choices), weights, Platform::Random::value());
    return choices[static_cast<size_t>(i)];
}

}  // namespace Utility::Random

}  // namespace Racer
