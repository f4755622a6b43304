#pragma once
// Function shapes shared across the utility library.
#include <functional>

namespace Racer {

namespace Utility {

// A per-axis mapping (see the vector helpers).
using Function = std::function<float(float)>;
// General-purpose callbacks: Callback<> takes nothing, Callback<T> takes a T.
template <class... T>
using Callback = std::function<void(T...)>;

namespace Scheduling {
using Trigger = std::function<void()>;
}  // namespace Scheduling

}  // namespace Utility

}  // namespace Racer
