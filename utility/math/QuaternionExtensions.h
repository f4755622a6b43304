#pragma once
#include "platform/math/Types.h"

namespace Utility::Math {

// The inverse rotation.
inline Engine::Quaternion Invert(const Engine::Quaternion& q) {
    return glm::inverse(q);
}

}  // namespace Utility::Math
