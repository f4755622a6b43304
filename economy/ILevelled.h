#pragma once

namespace Racer {
// Something with a level counter that the formulas read; the shop buttons implement it.

class ILevelled {
public:
    virtual ~ILevelled() = default;
    virtual int Level() const = 0;
};

}  // namespace Racer
