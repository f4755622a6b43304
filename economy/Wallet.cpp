#include "economy/Wallet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Time.h"
#include "utility/math/AmountStyle.h"
#include "utility/math/FloatExtensions.h"
#include "utility/scheduling/Task.h"

namespace Racer {

const std::array<std::string, 20> Wallet::units = {"",   "K",  "M",  "B",  "T",  "aa", "ab", "ac", "ad", "ae",
                                                   "af", "ag", "ah", "ai", "aj", "ak", "al", "am", "an", "ao"};

Wallet::Wallet() {
    // The label reacts to every deposit and withdrawal, whoever made it.
    OnAmount.AddListener([this](double delta, double balance) { React(delta, balance); });
}

Wallet& Wallet::Current() {
    if (Wallet* w = Existing()) return *w;
    const std::string why =
        "Wallet: the scene has no Wallet, but something pays or charges money; the scene must make one";
    Platform::Log::Error(why);
    throw std::logic_error(why);
}

double Wallet::money() {
    return Current()._money;
}
Platform::Event<double>& Wallet::OnChangeEvent() {
    return Current().OnChange;
}
bool Wallet::Withdraw(double amount) {
    return Current().Take(amount);
}
bool Wallet::Deposit(double amount) {
    return Current().Give(amount);
}
bool Wallet::CanAfford(double amount) {
    return Current().Affords(amount);
}

std::string Wallet::Format(double amount, bool decimals) {
    using Utility::Math::AmountStyle;
    const auto* w = Platform::World::TryCurrent();
    const AmountStyle* style = w ? w->Find<AmountStyle>() : nullptr;
    if (style && style->kind == AmountStyle::Kind::Scientific) return "$" + Utility::Math::Scientific(amount, decimals);
    return "$" + Utility::Math::WithUnits(amount, units, decimals);
}

namespace {
std::string Text(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}
}  // namespace

bool Wallet::Give(double amount) {
    // A non-number or an infinity would poison the balance for good; a negative deposit is a
    // withdrawal in disguise that would skip the overdraft rule.
    if (!std::isfinite(amount) || amount < 0 || !std::isfinite(_money + amount)) {
        Platform::Log::Error("Wallet: refused a deposit of " + Text(amount), this);
        return false;
    }
    Apply(amount);
    return true;
}

bool Wallet::Take(double amount) {
    if (!std::isfinite(amount) || amount < 0) {
        Platform::Log::Error("Wallet: refused a withdrawal of " + Text(amount), this);
        return false;
    }
    if (_money < amount) return false;
    Apply(-amount);
    return true;
}

bool Wallet::Remove(double amount) {
    return amount < 0 ? Give(-amount) : Take(amount);
}

void Wallet::Apply(double delta) {
    _money = std::max(_money + delta, 0.0);
    OnChange.Invoke(_money);
    OnAmount.Invoke(delta, _money);
}

void Wallet::React(double delta, double balance) {
    const float change = std::clamp(static_cast<float>(2 * delta / (std::min(balance, 10000.0) + 1)), -0.25f, 0.25f);
    // A deposit no larger than the one still animating leaves the label alone.
    if (change >= 0 && std::fabs(change) <= lastChange) return;

    if (MoneyLabel* l = label.get()) {
        l->CompleteAnimations();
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
}

void Wallet::Store(Value t) {
    // A saved non-number would let every withdrawal through (nothing compares below it);
    // the balance in force stays, and listeners still hear it.
    if (std::isnan(t.value)) {
        Platform::Log::Error("Wallet: refused the saved balance NaN; keeping " + Text(_money), this);
    } else {
        _money = t.value;
        // A balance set as a whole (a load, a new game) has nothing left to count in.
        arrivals_.clear();
    }
    OnChange.Invoke(_money);
}

void Wallet::DisplayAmount(double amount) {
    Wallet* w = &Current();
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
        Platform::Destroy(go);
        return;
    }
    fx->SetAlpha(0);
    fx->SetText("+" + Format(amount, true));
    Platform::Ref<Platform::GameObject> copy(go);
    fx->Rise(0.5f + 0.125f * Platform::Random::value(), [copy] {
        if (Platform::GameObject* g = copy.get()) Platform::Destroy(g);
    });
}

float Wallet::ShowReward(double amount, float after) {
    Wallet& w = Current();
    after = std::max(after, 0.0f);
    w.CountIn(amount, after + w.rewardDelay, w.rewardCount);
    if (after == 0) {
        w.OnReward.Invoke(amount);
    } else {
        Platform::Ref<Wallet> self(&w);
        Utility::Scheduling::Schedule(&w, [self, amount] {
            if (Wallet* x = self.get()) x->OnReward.Invoke(amount);
        }).After(after);
    }
    return after + w.rewardDelay + w.rewardCount;
}

void Wallet::CountIn(double amount, float delay, float duration) {
    if (!std::isfinite(amount) || amount <= 0) return;
    arrivals_.push_back({amount, std::max(delay, 0.0f), std::max(duration, 0.0f)});
}

double Wallet::Held() const {
    double held = 0;
    for (const Arrival& a : arrivals_) {
        // Out-cubic: the count starts fast and settles on the last digits.
        const float u = a.duration > 0 ? Utility::Math::Saturate(a.elapsed / a.duration) : 1.0f;
        const float r = 1 - u;
        held += a.amount * (r * r * r);
    }
    return std::min(held, _money);
}

void Wallet::Advance(float dt) {
    for (Arrival& a : arrivals_) {
        if (a.delay > 0) {
            const float wait = std::min(a.delay, dt);
            a.delay -= wait;
            a.elapsed += dt - wait;
        } else {
            a.elapsed += dt;
        }
    }
    arrivals_.erase(std::remove_if(arrivals_.begin(), arrivals_.end(),
                                   [](const Arrival& a) { return a.delay <= 0 && a.elapsed >= a.duration; }),
                    arrivals_.end());
}

void Wallet::Start() {
    OnChange.Invoke(_money);
    printCol = normal;
    lastChange = 0;
}

void Wallet::Update() {
    Advance(Platform::Time::deltaTime());
    const double shown = _money - Held();
    printAmt += (shown - printAmt) * 0.25;
    // The chase alone would only ever come near: below what the label's digits can show (half
    // a cent, or a ten-thousandth of the amount) it shows the amount itself, so a count ends on
    // the balance exactly instead of crawling over its last digit.
    if (std::fabs(shown - printAmt) < std::max(0.005, std::fabs(shown) * 1e-4)) printAmt = shown;
    if (MoneyLabel* l = label.get()) {
        l->SetText(Format(printAmt, true));
        l->SetColor(printCol);
    }
    printCol = printCol + (normal - printCol) * 0.08f;
}

}  // namespace Racer
