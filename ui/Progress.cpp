#include "ui/Progress.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"

void Progress::SetAmount(float value) {
    if (std::isnan(value)) {
        if (!warned_) {
            warned_ = true;
            Engine::Log::Warning("Progress " + gameObject().name + " was given no number; keeping its amount", this);
        }
        return;
    }
    _amount = std::clamp(value, 0.0f, 1.0f);
    if (auto* f = fill.get()) f->fillAmount = _amount;
}
