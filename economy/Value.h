#pragma once
// A single number in a box, the form in which single numbers are saved.
#include <cstdint>

#include "platform/json/Json.h"
#include "utility/math/FloatExtensions.h"

namespace Racer {

struct Value {
    float value = 0;

    Value() = default;
    Value(float v) : value(v) {}
    Value(int v) : value(static_cast<float>(v)) {}
    operator float() const { return value; }
    // Nearest integer, halves to the even neighbour.
    operator int() const { return Utility::Math::Round(value); }
};
BR_JSON_RECORD(Value, value)

// Everything whose state is saved: Dump describes the current state, Store applies one.
template <class T>
class IStorable {
public:
    virtual ~IStorable() = default;
    virtual T Dump() = 0;
    virtual void Store(T t) = 0;
};

}  // namespace Racer
