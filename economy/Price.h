#pragma once

namespace Racer {
// A price that providers add to; it never falls below 0 by Remove.

// Double precision, as every amount of money.
class Price {
public:
    double value;

    explicit Price(double start = 0) : value(start) {}
    void Add(double v) { value += v; }
    void Remove(double v) { value = value - v < 0 ? 0 : value - v; }
    operator double() const { return value; }
};

}  // namespace Racer
