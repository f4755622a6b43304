#pragma once
#include "platform/math/Types.h"

namespace Racer {

namespace Utility::Math {

// The inverse rotation.
inline Platform::Quaternion Invert(const Platform::Quaternion& q) {
    return glm::inverse(q);
}

}  // namespace Utility::Math

}  // namespace Racer
