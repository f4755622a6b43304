#pragma once
// Anything that has one colour: UI images and texts, renderers' materials, world text.
// Fades and colour animations go through it, so they work on all of them alike.
#include "platform/math/Types.h"

namespace Platform {

class IColored {
public:
    virtual ~IColored() = default;
    virtual Color GetColor() const = 0;
    virtual void SetColor(const Color& c) = 0;
};

}  // namespace Platform
