#pragma once
// Helpers on the scene hierarchy.
#include <string>
#include <vector>

#include "platform/runtime/Transform.h"

namespace Racer {

namespace Utility {

// A snapshot of t's direct children, in sibling order.
std::vector<Platform::Transform*> ImmutableChildren(const Platform::Transform& t);
// Destroys every direct child's object.
void Clear(Platform::Transform& t);
// Gives dst the parent, world position, world rotation and local scale of src.
void TransferTo(const Platform::Transform& src, Platform::Transform& dst);
// The two-letter region code of the device's current region ("US" when none is set).
std::string Locale();
inline std::string Locale(const Platform::Transform&) {
    return Locale();
}

}  // namespace Utility

}  // namespace Racer
