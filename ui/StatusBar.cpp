/*
 * Eases the filler and the trace toward the stored amount in Update. SetAmount changes only the
 * target, so the images catch up over the following frames.
 */
#include "ui/StatusBar.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/GameObject.h"
#include "ui/BarAmount.h"

namespace Racer {

void StatusBar::SetAmount(float value) {
    const auto amount = BarAmount(value, *this, "StatusBar", warned_);
    if (!amount) return;
    _amount = *amount;
}

void StatusBar::Awake() {
    if (auto* f = filler.get()) f->color = fillColor;
    if (auto* t = trace.get()) t->color = traceColor;
    if (auto* b = background.get()) b->color = backgroundColor;
}

void StatusBar::Update() {
    Platform::UI::Image* f = filler.get();
    if (!f) return;
    const float before = f->fillAmount;
    f->fillAmount += (_amount - before) * 0.5f;
    if (Platform::UI::Image* t = trace.get()) {
        const float gap = before - _amount;
        // The wider the gap, the smaller the trace's step: a gap of 0.5 gives 0.1 / 251, about
        // 0.0004, while a gap of 0 gives 0.1.
        const float k = std::clamp(0.1f / (gap * gap * 1000.0f + 1.0f), 0.0f, 1.0f);
        t->fillAmount += k * (f->fillAmount - t->fillAmount);
    }
}

}  // namespace Racer
