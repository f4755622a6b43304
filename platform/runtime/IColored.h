#pragma once
// Anything with one tint colour that animations and game code can read and write.
#include "platform/math/Types.h"

namespace Engine {

class IColored { public: virtual ~IColored() = default; virtual Color GetColor() const = 0; virtual void SetColor(const Color&) = 0; };

}  // namespace Engine
