#pragma once

namespace Racer {
// A price that providers add to; it never falls below 0 by Remove.

class Price {
public:
    float value;

    explicit Price(float start = 0) : value(start) {}
    void Add(float v) { value += v; }
    void Remove(float v) { value = value - v < 0 ? 0 : value - v; }
    operator float() const { return value; }
};

}  // namespace Racer
