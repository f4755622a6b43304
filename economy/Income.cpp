/*
 * Pays money on a timer and keeps the rate label and the money particles in step with it. Each
 * frame Update derives the boost from the driver, feeds the resulting rate to the label and, when
 * the timer is due, sends one payout through Earn to the wallet. The level decides _factor, which
 * both the timed pay and the offline amount use. Leaving the game stores a time; coming back or
 * launching compares it with the clock and hands the amount to the popup, which does the paying.
 */
#include "economy/Income.h"

#include <algorithm>
#include <cmath>

#include "economy/Analytics.h"
#include "economy/Car.h"
#include "economy/Driver.h"
#include "economy/Globals.h"
#include "economy/PassiveIncomePopup.h"
#include "economy/Wallet.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextMesh.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/World.h"
#include "platform/tween/Tweens.h"
#include "tutorial/Tutorial.h"
#include "utility/math/FloatExtensions.h"
#include "utility/random/Randomly.h"
#include "utility/scheduling/Task.h"

namespace Racer {

using Platform::PlayerPrefs;
using Platform::Vector3;
using Utility::Math::Saturate;
using Utility::Random::Randomly;

void Income::Awake() {
    multiplier = 1;
    if (Platform::TextMesh* l = unitLabel.get()) unitPos = l->transform().localPosition;
    _factor = 0;
    if (Platform::ParticleSystem* m = monies.get()) baseRate_ = m->emission.rateOverTime.max;
    shouldGetIncome = Utility::Scheduling::For(false, 0.5f);
    // The factor is worked out from the level held at this moment. Store changes only the level,
    // so the two meet here or in Upgrade.
    _factor = Globals::instance()->Income(level);
}

void Income::RequiredReferences(Platform::ReferenceCheck& check) const {
    // The payouts go into it.
    check.RequireInWorld("Wallet", Wallet::Existing() != nullptr);
}

void Income::Store(Value t) {
    // The conversion to int comes first, but the raw value is tested for NaN as well, because a
    // NaN has no meaningful integer to compare with the limits.
    const int l = static_cast<int>(t);
    // The formulas are defined from level 1 up to their limit; a broken record must not send
    // them outside (an infinity once became INT_MAX, and the income loop ran for seconds).
    if (l < 1 || l > Globals::maxLevel || std::isnan(t.value)) {
        Platform::Log::Error("Income: refused the saved level " + Utility::Math::ToText(static_cast<float>(t.value)) +
                                 "; keeping " + std::to_string(level),
                             this);
        return;
    }
    level = l;
}

void Income::Update() {
    const Driver* d = driver.get();
    const Car* car = d ? d->GetCar() : nullptr;
    const float driverBoost = d ? d->Boost : 0;
    const float baseSpeed = car ? car->speed : 0;
    // Ranges from 1 to 2. With a car speed of 8 the divisor is 5, so a driver boost of 2.5 gives
    // 1.5; the added 1 keeps the divisor above zero when there is no car or it stands still.
    boost = 1 + Saturate(driverBoost / (baseSpeed * 0.5f + 1));
    const double rate = boost * _factor * multiplier;
    DisplayIncomePerSecond(rate);
    shouldGetIncome.OnUpdate();
    if (shouldGetIncome) {
        // The timer restarts whether or not the payout succeeds, so refused payouts aren't made up
        // later.
        shouldGetIncome = Utility::Scheduling::For(false, 1 / boost);
        // The boost cancels out here: it shortens the wait, not the payout. With a factor of 5, a
        // multiplier of 1 and a boost of 2 the rate is 10 per second, paid as 5 every half second.
        const double pay = rate * (1 / boost);
        if (Earn(pay)) OnPayout.Invoke(pay);
    }
}

bool Income::Earn(double amount) {
    // Listeners and particles react only to money that reached the wallet, so both refusals return
    // before EmitMoney.
    if (!Tutorial::Introduced() || !isActiveAndEnabled()) return false;
    if (!Wallet::Deposit(amount)) return false;
    EmitMoney(amount);
    return true;
}

void Income::RaceAward(double amount) {
    if (!incomeFX) return;
    Platform::GameObject* fx = Platform::World::Current().Instantiate(incomeFX, transform().parent());
    if (!fx) return;
    Platform::Transform& t = fx->transform();
    t.SetPosition(transform().position());
    t.SetRotation(Platform::Quaternion(1, 0, 0, 0));
    // Larger than the template: it has to read beside the rate label it rises from.
    t.localScale = Vector3(1.5f);
    auto* text = fx->GetComponentInChildren<Platform::TextMesh>();
    if (text) {
        text->text = "+" + Wallet::Format(amount, true);
        // The template may start see-through (the wallet's amounts fade in); this one is seen
        // from its first frame, since it lives for only two thirds of a second.
        text->color.a = 1;
    }
    const float height = transform().position().y + 0.75f + 0.25f * Platform::Random::value();
    // The completion callback holds a Ref rather than the raw pointer, since the copy may be
    // destroyed with its parent while the sequence still runs.
    Platform::Ref<Platform::GameObject> ref(fx);
    Platform::Sequence seq = Platform::Tweens::NewSequence();
    seq.Insert(0, Platform::Tweens::LocalMoveY(t, height, 0.67f));
    // The fade runs from 0.4 to 0.65 s and so ends just before the rise does at 0.67 s, when the
    // copy is destroyed.
    if (text) seq.Insert(0.4f, Platform::Tweens::Fade(*text, 0, 0.25f));
    seq.SetEase(Platform::Ease::OutCirc).SetTarget(fx).OnComplete([ref] {
        if (Platform::GameObject* g = ref.get()) Platform::Destroy(g);
    });
}

void Income::Upgrade() {
    level = std::min(level + 1, Globals::maxLevel);
    // Must follow the level change, or the pay would stay at the old level's amount. At the top
    // level the amount stays the same, but the event and the tutorial cue are still sent.
    _factor = Globals::instance()->Income(level);
    Analytics::SendEvent("income_upgrade", {{"level", static_cast<std::int32_t>(level)}});
    Tutorial::Heard(Tutorial::Cue::IncomeUpgraded);
    if (Platform::TextMesh* l = unitLabel.get()) {
        // Finishes a punch still in progress first, so that quick upgrades don't start from a
        // half-punched scale and add up.
        Platform::Tweens::Complete(&l->transform(), false);
        Platform::Tweens::PunchScale(l->transform(), Vector3(0, 0, 1 + 0.25f * Randomly::probability()), 0.42f, 2, 0.5f)
            .SetEase(Platform::Ease::OutCubic);
    }
}

void Income::DisplayIncomePerSecond(double amount) {
    // Before the introduction nothing is paid (Earn), so no rate is shown: never a number that
    // is not true. The label starts from 0 when the pay does.
    if (!Tutorial::Introduced()) {
        perSec = 0;
        if (Platform::TextMesh* l = unitLabel.get()) l->text.clear();
        return;
    }
    // The gap share is undefined at a rate of 0; the label then simply settles at 0.
    const double gap = amount - perSec;
    // The label closes at least 36 percent of the gap per call and more when it is far off. From 0
    // towards 10 the share is 0.86, giving 8.6; the next call uses 0.43 and reaches about 9.2. The
    // steps count frames, not seconds.
    const double share = amount != 0 ? std::clamp(std::fabs(gap) / (2 * amount) + 0.36, 0.0, 1.0) : 1.0;
    perSec += gap * share;
    Platform::TextMesh* l = unitLabel.get();
    if (!l) return;
    l->text = Wallet::Format(perSec, true) + " / s";
    const float w = std::sin(Platform::Time::time() * (2 * boost + 10 + 0.05f * static_cast<float>(level)));
    Platform::Transform& t = l->transform();
    // The scale is read from z, the one axis that the punches in Upgrade and OnCarUpgrade move,
    // and written to all three axes, which is how a punch shows in the label's width and height.
    const float c = t.localScale.z;
    const float s = 1 + 0.1f * boost + 0.025f * w + 0.36f * static_cast<float>(multiplier - 1);
    // Moves a quarter of the way to the target per call, which smooths jumps in boost or
    // multiplier.
    const float u = c + (s - c) * 0.25f;
    t.localScale = Vector3(u, u, u);
    const Driver* d = driver.get();
    const float f = d ? Saturate(d->Boost / (d->Speed + 2)) : 0.0f;
    l->color = unitColor + (boostedColor - unitColor) * f;
}

void Income::EmitMoney(double) {
    Platform::ParticleSystem* m = monies.get();
    if (!m) return;
    const Driver* d = driver.get();
    const Car* car = d ? d->GetCar() : nullptr;
    const float carBoost = car ? car->Boost : 0;
    const float b = Platform::Time::deltaTime() * carBoost * carBoost * 0.5f;
    // Grows with the logarithm of the displayed rate, not with the amount passed in. The 2.78
    // keeps it slightly above 0 at a rate of 0; a rate of 1000 gives about 5.9.
    const float a = static_cast<float>(std::min(std::log(perSec + 2.78) - 1, 100.0));
    const float mult = b + a / 10;
    // baseRate_ stays at -1 when Awake found no particle system; 10 then serves as the base.
    const float base = baseRate_ >= 0 ? baseRate_ : 10.0f;
    m->emission.rateOverTime = Platform::MinMaxCurve(base * mult);
    m->main.startSpeed = Platform::MinMaxCurve(b * 0.01f + 3, b * 0.1f + 5);
    m->main.startSize = Platform::MinMaxCurve(a * 0.001f + 0.25f, a * 0.002f + 0.36f);
    m->forceOverLifetime.z = Platform::MinMaxCurve(-0.2f * b - 0.1f, -0.3f * b + 0.1f);
}

void Income::OnCarUpgrade() {
    Platform::TextMesh* l = unitLabel.get();
    if (!l) return;
    Platform::Tweens::Complete(&l->transform(), false);
    Platform::Tweens::PunchScale(l->transform(), Vector3(0, 0, (1 + 0.5f * Randomly::probability()) * 0.25f), 0.36f, 10,
                                 1)
        .SetEase(Platform::Ease::OutSine);
}

void Income::SaveLastOpenTime() {
    PlayerPrefs::SetInt(closeTimeKey, static_cast<int>(Utility::Scheduling::Timestamp()));
    // Written out at once, because the process may end soon after it loses focus.
    PlayerPrefs::Save();
}

double Income::OfflineAmount(double factor, int mult, long long elapsed) {
    // With a factor of 5 and a multiplier of 1, an hour away gives 5 * 3600 * 0.03 = 540, and
    // anything from four hours on gives 2160. Exactly 300 seconds still gives 0.
    elapsed = std::min<long long>(elapsed, maxAway);
    if (elapsed <= minAway) return 0;
    return factor * mult * static_cast<double>(elapsed) * awayShareExact;
}

namespace {
// Whether this world has had its launch check.
struct LaunchCheck {
    bool done = false;
};
}  // namespace

void Income::Start() {
    auto& launch = Platform::World::Current().Get<LaunchCheck>();
    if (launch.done) return;
    launch.done = true;
    PassiveIncome(true);
}

void Income::PassiveIncome(bool isFocused) {
    if (!isFocused) {
        SaveLastOpenTime();
        return;
    }
    Platform::Ref<Income> self(this);
    Utility::Scheduling::Schedule(this, [self] {
        if (Income* i = self.get()) i->CheckAway();
    }).After(1);
}

void Income::CheckAway() {
    const long long now = Utility::Scheduling::Timestamp();
    // Without a stored time the absence counts as 0 seconds, so a first launch offers nothing.
    const long long closed = PlayerPrefs::HasKey(closeTimeKey) ? PlayerPrefs::GetInt(closeTimeKey) : now;
    // A clock moved back gives a negative time away, which pays nothing.
    const double amount = OfflineAmount(_factor, multiplier, now - closed);
    // Nothing is deposited here; the amount is paid when the popup hides.
    if (amount > 0 && Tutorial::Introduced())
        if (PassiveIncomePopup* p = passiveIncome.get()) p->Show(amount);
}

}  // namespace Racer
