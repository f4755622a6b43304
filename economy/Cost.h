#pragma once
// An amount with its means of payment, for one-off prices such as cell unlocks.
//
// An absent cost is an empty std::optional<Cost>: two absent costs are equal, an absent and
// a present one are not, which std::optional's comparison gives as it is.
#include <cstdint>
#include <string>

#include "platform/json/Json.h"

namespace Racer {

class Cost {
public:
    enum class Unit : std::int32_t { Dollars = 0, Ads = 1, Gratis = 2 };

    // Double precision, as every amount of money; older saves wrote it as a float, which reads
    // back as the same number.
    double value = 0;

    Cost() = default;
    Cost(double value, Unit unit) : value(value), _unit(unit) {}

    Unit unit() const { return _unit; }
    bool isFree() const { return _unit == Unit::Gratis; }
    static Cost Gratis() { return Cost(0, Unit::Gratis); }

    // "$150", "$2K" for dollars above 0; "Free" for everything else.
    std::string ToString() const;
    // Same unit: the values' order (a NaN lowest). Different units: -1 when c is an Ads cost, else +1, so a
    // dollar balance never reaches an Ads price and always reaches a Gratis one.
    int CompareTo(const Cost& c) const;
    // Identity, not value: the same object.
    bool Equals(const Cost& other) const { return this == &other; }

    friend bool operator==(const Cost& a, const Cost& b) { return a.CompareTo(b) == 0; }
    friend bool operator!=(const Cost& a, const Cost& b) { return a.CompareTo(b) != 0; }
    friend bool operator<(const Cost& a, const Cost& b) { return a.CompareTo(b) < 0; }
    friend bool operator>(const Cost& a, const Cost& b) { return a.CompareTo(b) > 0; }
    friend bool operator<=(const Cost& a, const Cost& b) { return a.CompareTo(b) <= 0; }
    friend bool operator>=(const Cost& a, const Cost& b) { return a.CompareTo(b) >= 0; }

private:
    Unit _unit = Unit::Dollars;

public:
    // Saved as {"value":…,"_unit":…} inside the merge grid's record.
    BR_JSON_RECORD_FRIEND(Cost, value, _unit)
};

// Cost builders.
inline Cost Dollars(double v) {
    return Cost(v, Cost::Unit::Dollars);
}
inline Cost Dollars(int v) {
    return Dollars(static_cast<double>(v));
}
inline Cost Ads(double v) {
    return Cost(v, Cost::Unit::Ads);
}
inline Cost Ads(int v) {
    return Ads(static_cast<double>(v));
}

}  // namespace Racer
