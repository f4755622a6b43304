#include "economy/Cost.h"

#include <cmath>

#include "economy/Wallet.h"
#include "utility/math/FloatExtensions.h"

namespace Racer {

std::string Cost::ToString() const {
    if (_unit == Unit::Dollars && value > 0) return "$" + Utility::Math::WithUnits(value, Wallet::units, false);
    return "Free";
}

int Cost::CompareTo(const Cost& c) const {
    if (_unit == c._unit) {
        // A non-number sorts below every number and equals only another non-number, so
        // that it is never taken for a price or balance it does not match.
        const bool mine = std::isnan(value), theirs = std::isnan(c.value);
        if (mine || theirs) return mine == theirs ? 0 : (mine ? -1 : 1);
        return value < c.value ? -1 : (value > c.value ? 1 : 0);
    }
    return c._unit == Unit::Ads ? -1 : 1;
}

}  // namespace Racer
