/*
 * Passes the requested amount through BarAmount and, only when a value comes back, stores it and
 * copies it into the fill.
 */
#include "ui/Progress.h"

#include "platform/runtime/GameObject.h"
#include "ui/BarAmount.h"

namespace Racer {

void Progress::SetAmount(float value) {
    const auto amount = BarAmount(value, *this, "Progress", warned_);
    if (!amount) return;
    _amount = *amount;
    if (auto* f = fill.get()) f->fillAmount = _amount;
}

}  // namespace Racer
