#pragma once
// The money label as a screen text: the Text on the same object shows the balance and the
// punches run on that object's transform.
#include "economy/MoneyLabel.h"

namespace Racer {

class TextMoneyLabel : public MoneyLabel {
public:
    void SetText(const std::string& text) override;
    void SetColor(const Platform::Color& color) override;
    void CompleteAnimations() override;
    void PunchScale(const Platform::Vector3& punch, float duration, int vibrato, float elasticity,
                    std::function<void()> onComplete) override;
};

}  // namespace Racer
