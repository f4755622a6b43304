/*
 * Keeps the balance and turns a change of it into an event and a reaction of the label. Withdraw
 * and Deposit differ only in the sign they hand to Remove, which checks the change, applies it and
 * announces it before it punches and tints the label. Update then eases the shown amount and
 * colour, which lag behind, so game logic must read money() and not printAmt. Store bypasses
 * Remove, so loading a balance raises the event without a punch.
 */
#include "economy/Wallet.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "utility/math/AmountStyle.h"
#include "utility/math/FloatExtensions.h"

namespace Racer {

const std::array<std::string, 20> Wallet::units = {"",   "K",  "M",  "B",  "T",  "aa", "ab", "ac", "ad", "ae",
                                                   "af", "ag", "ah", "ai", "aj", "ak", "al", "am", "an", "ao"};

float Wallet::money() {
    return instance()->_money;
}
Platform::Event<float>& Wallet::OnChangeEvent() {
    return instance()->OnChange;
}
bool Wallet::Withdraw(float amount) {
    return instance()->Remove(amount);
}
bool Wallet::Deposit(float amount) {
    return instance()->Remove(-amount);
}

std::string Wallet::Format(float amount, bool decimals) {
    using Utility::Math::AmountStyle;
    const auto* w = Platform::World::TryCurrent();
    // Without a current world or an AmountStyle in it, the unit suffixes are used.
    const AmountStyle* style = w ? w->Find<AmountStyle>() : nullptr;
    if (style && style->kind == AmountStyle::Kind::Scientific) return "$" + Utility::Math::Scientific(amount, decimals);
    return "$" + Utility::Math::WithUnits(amount, units, decimals);
}

bool Wallet::Remove(float amount) {
    // A non-number would poison the balance for good.
    if (!std::isfinite(amount)) {
        Platform::Log::Error("Wallet: refused a change by " + Utility::Math::ToText(amount), this);
        return false;
    }
    // A deposit arrives as a negative amount, so with a balance of zero or more it always passes
    // this check.
    if (_money < amount) return false;
    _money = std::max(_money - amount, 0.0f);
    OnChange.Invoke(_money);

    // Measures the change against the new balance, negative for a payment. Paying 10 out of 109
    // leaves 99, so -20 / 100 = -0.2. The balance counts as at most 10000, so beyond that about
    // 1250 dollars already reach the limit of 0.25.
    const float change = std::clamp(-2 * amount / (std::min(_money, 10000.0f) + 1), -0.25f, 0.25f);
    // A deposit no larger than the one still animating leaves the label alone.
    if (change >= 0 && std::fabs(change) <= lastChange) return true;

    if (MoneyLabel* l = label.get()) {
        l->CompleteAnimations();
        // Set after CompleteAnimations, because the old punch's callback zeroes lastChange and
        // could wipe out a value set earlier.
        lastChange = std::fabs(change);
        const float s = change * (0.5f + 0.5f * Platform::Random::value()) + 0.05f;
        Platform::Ref<Wallet> self(this);
        l->PunchScale(Platform::Vector3(s, s, 0), 0.25f, 2, 0.5f, [self] {
            if (Wallet* w = self.get()) w->lastChange = 0;
        });
    }
    const Platform::Color& target = change < 0 ? subtract : add;
    const float f = Utility::Math::Saturate(change + 0.25f);
    printCol = normal + (target - normal) * f;
    return true;
}

void Wallet::Store(Value t) {
    // A saved non-number would let every withdrawal through (nothing compares below it);
    // the balance in force stays, and listeners still hear it.
    if (std::isnan(t.value))
        Platform::Log::Error("Wallet: refused the saved balance NaN; keeping " + Utility::Math::ToText(_money), this);
    else
        _money = t.value;
    OnChange.Invoke(_money);
}

void Wallet::DisplayAmount(float amount) {
    Wallet* w = instance();
    if (!w->incomeFX) {
        Platform::Log::Warning("Wallet: no floating amount template is set", w);
        return;
    }
    Platform::Transform& at = w->transform();
    Platform::GameObject* go = Platform::Instantiate(w->incomeFX, &at);
    if (!go) return;
    go->transform().SetPosition(at.position() + Platform::Vector3(0, -0.25f, 0));
    go->transform().SetRotation(Platform::Math3D::Identity());
    go->transform().localScale = Platform::Vector3(1.5f, 1.5f, 1.5f);
    auto* fx = go->GetComponent<FloatingAmount>();
    if (!fx) {
        Platform::Log::Error("Wallet: the floating amount template has no FloatingAmount", w);
        // Only the end of the rise removes a copy, so one that cannot rise has to be destroyed
        // here.
        Platform::Destroy(go);
        return;
    }
    fx->SetAlpha(0);
    fx->SetText("+" + Format(amount, true));
    // The copy may be gone before the rise ends, for example along with the wallet it hangs under,
    // so the callback checks a Ref.
    Platform::Ref<Platform::GameObject> copy(go);
    fx->Rise(0.5f + 0.125f * Platform::Random::value(), [copy] {
        if (Platform::GameObject* g = copy.get()) Platform::Destroy(g);
    });
}

void Wallet::Start() {
    OnChange.Invoke(_money);
    printCol = normal;
    lastChange = 0;
}

void Wallet::Update() {
    // Closes a quarter of the gap each frame: from 0 towards 100 it shows 25, then 43.75, then
    // about 57.8.
    printAmt += (_money - printAmt) * 0.25f;
    if (MoneyLabel* l = label.get()) {
        l->SetText(Format(printAmt, true));
        l->SetColor(printCol);
    }
    printCol = printCol + (normal - printCol) * 0.08f;
}

}  // namespace Racer
