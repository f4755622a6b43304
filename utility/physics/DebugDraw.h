#pragma once
// Lines that debugging code wants to see in the world. They are kept in a short list (the
// newest last) that a renderer or overlay may draw and clear each frame, and are also handed
// to an optional hook as they are made.
#include <functional>
#include <vector>

#include "platform/math/Types.h"

namespace Racer {

namespace Utility::Experimental::Physics {

struct DebugLine {
    Platform::Vector3 start{0, 0, 0};
    Platform::Vector3 end{0, 0, 0};
    Platform::Color color;
};

class DebugDraw {
public:
    static constexpr size_t capacity = 256;  // the oldest lines go first beyond this

    static void Line(const Platform::Vector3& start, const Platform::Vector3& end, const Platform::Color& color);
    static const std::vector<DebugLine>& lines();
    static void Clear();
    static void SetHook(std::function<void(const DebugLine&)> hook);
};

}  // namespace Utility::Experimental::Physics

}  // namespace Racer
