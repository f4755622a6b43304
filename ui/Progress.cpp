#include "ui/Progress.h"

#include <algorithm>

void Progress::SetAmount(float value) {
    _amount = std::clamp(value, 0.0f, 1.0f);
    if (auto* f = fill.get()) f->fillAmount = _amount;
}
