#include "economy/Cost.h"

#include "economy/Wallet.h"
#include "utility/math/FloatExtensions.h"

std::string Cost::ToString() const {
    if (_unit == Unit::Dollars && value > 0) return "$" + Utility::Math::WithUnits(value, Wallet::units, false);
    return "Free";
}

int Cost::CompareTo(const Cost& c) const {
    if (_unit == c._unit) return value < c.value ? -1 : (value > c.value ? 1 : 0);
    return c._unit == Unit::Ads ? -1 : 1;
}
