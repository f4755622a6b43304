#pragma once
// A single number in a box, the form in which single numbers are saved. Double precision, so
// a balance passes through it whole (the store keeps the float the design names beside it).
#include <cmath>
#include <cstdint>

#include "platform/json/Json.h"
#include "utility/math/FloatExtensions.h"

namespace Racer {

struct Value {
    double value = 0;

    Value() = default;
    Value(double v) : value(v) {}
    Value(int v) : value(static_cast<double>(v)) {}
    operator double() const { return value; }
    operator float() const { return static_cast<float>(value); }
    // Nearest integer, halves to the even neighbour; saturates outside the int range.
    operator int() const;
};
BR_JSON_RECORD(Value, value)

inline Value::operator int() const {
    // Halves to even is exact in double; outside the int range the nearest end is taken, so a
    // huge saved number can never wrap into a small or negative one.
    if (!(value == value)) return 0;
    if (value >= 2147483647.0) return 2147483647;
    if (value <= -2147483648.0) return -2147483647 - 1;
    double f = std::floor(value);
    const double frac = value - f;  // exact below 2^31
    if (frac > 0.5 || (frac == 0.5 && std::fmod(f, 2.0) != 0)) f += 1;
    return static_cast<int>(f);
}

// Everything whose state is saved: Dump describes the current state, Store applies one.
template <class T>
class IStorable {
public:
    virtual ~IStorable() = default;
    virtual T Dump() = 0;
    virtual void Store(T t) = 0;
};

}  // namespace Racer
