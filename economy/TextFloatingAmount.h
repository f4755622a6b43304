#pragma once
// The floating amount as world-space text: the TextMesh on the same object shows it, and the
// rise and fades run on this object.
#include "economy/MoneyLabel.h"

namespace Racer {

class TextFloatingAmount : public FloatingAmount {
public:
    void SetText(const std::string& text) override;
    void SetAlpha(float alpha) override;
    void Rise(float height, std::function<void()> onComplete) override;
};

}  // namespace Racer
