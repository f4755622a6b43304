#pragma once

namespace Racer {
// A veto passed to a button's check listeners: each may And or Or into it.
class Condition {
public:
    bool value;

    explicit Condition(bool v) : value(v) {}
    Condition& And(bool v) {
        value = value && v;
        return *this;
    }
    Condition& Or(bool v) {
        value = value || v;
        return *this;
    }
    explicit operator bool() const { return value; }
};

}  // namespace Racer
