/*
 * Holds the tutorial's step in a per-world slot, moves it and keeps it in the player prefs. Awake
 * and Reload fill the slot from the checked saved value, and reads of `Step` then look it up
 * afresh in the current world. Proceed and Revert decide whether a move is legal, and both write
 * through SetStep, so slot and store are updated in one place. After a move they raise
 * OnShowCurrent, which carries one registered screen's callback at a time.
 */
#include "tutorial/Tutorial.h"

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "utility/scheduling/Task.h"

namespace Racer {

namespace {
// The world's step. 0 until the tutorial reads the saved one: a world without a tutorial holds
// every feature of the later steps back, as a fresh install does.
struct StepSlot {
    int step = 0;
};

std::string Shown(float v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}
// Saved text as a log line may show it: printable, and short.
std::string Quoted(const std::string& text) {
    constexpr size_t kShown = 32;
    std::string out = "\"";
    for (size_t i = 0; i < text.size() && i < kShown; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Works on bytes, so a letter stored as two UTF-8 bytes shows as two question marks.
        out += c >= 0x20 && c < 0x7f ? static_cast<char>(c) : '?';
    }
    return out + (text.size() > kShown ? "...\"" : "\"");
}
}  // namespace

TutorialStepRead::operator int() const {
    const Platform::World* w = Platform::World::TryCurrent();
    const StepSlot* s = w ? w->Find<StepSlot>() : nullptr;
    return s ? s->step : 0;
}

std::ostream& operator<<(std::ostream& os, const TutorialStepRead& s) {
    return os << static_cast<int>(s);
}

int Tutorial::SavedStep() {
    using Platform::PlayerPrefs;
    // A missing key is a normal fresh start and returns before the warning.
    if (!PlayerPrefs::HasKey(stepKey)) return 0;
    const int value = PlayerPrefs::GetInt(stepKey, 0);
    std::string held;
    // A key of another type reads as the default, so two defaults that differ tell it apart.
    if (value != PlayerPrefs::GetInt(stepKey, 1)) {
        const float f = PlayerPrefs::GetFloat(stepKey, std::numeric_limits<float>::quiet_NaN());
        // The unlikely default comes back when the key holds no text, and the value is then
        // described as a fraction.
        held = PlayerPrefs::GetString(stepKey, "\x01") != "\x01" ? "the text " + Quoted(PlayerPrefs::GetString(stepKey))
                                                                 : "the fraction " + Shown(f);
    } else if (value < static_cast<int>(firstLesson) || value > static_cast<int>(lastLesson)) {
        held = std::to_string(value);
    } else {
        return value;
    }
    Platform::Log::Warning(std::string(stepKey) + " holds " + held + ", not a step of the tutorial (" +
                           std::to_string(static_cast<int>(firstLesson)) + " to " +
                           std::to_string(static_cast<int>(lastLesson)) + "): the tutorial starts from the beginning");
    return 0;
}

void Tutorial::Awake() {
    Utility::Singleton<Tutorial>::Awake();
    // An instance already being destroyed must not reach Reload, which would overwrite the step
    // shared by the whole world.
    if (destroyPending()) return;
    Reload();
}

void Tutorial::Reload() {
    SetStep(SavedStep());
    const int s = Step;
    // A chapter's value is its last step, hence the strict comparison: 6 is still Basics, 7 to 10
    // are Racing, 11 and up Boosters.
    chapter = s > static_cast<int>(Chapter::Racing)   ? Chapter::Boosters
              : s > static_cast<int>(Chapter::Basics) ? Chapter::Racing
                                                      : Chapter::Basics;
}

// Checks no order and tells no screen; Proceed and Revert add both.
void Tutorial::SetStep(int value) {
    gameObject().world().Get<StepSlot>().step = value;
    if (value > static_cast<int>(Chapter::Basics)) Platform::PlayerPrefs::SetInt(stepKey, value);
}

// Accepts only the next step: at 4, Proceed(5) succeeds while 4 and 6 return false and change
// nothing, so a repeated call is harmless.
bool Tutorial::Proceed(int s) {
    // Wide, so that no step, however far out, wraps around.
    if (static_cast<long long>(s) != static_cast<long long>(step()) + 1) return false;
    SetStep(s);
    if (currentScreen) Utility::Scheduling::Schedule(this, [this] { OnShowCurrent.Invoke(); }).After(refreshDelay);
    return true;
}

// Without `force` only a single step back is accepted, as from 9 to 8; with it, any value is set.
bool Tutorial::Revert(int s, bool force) {
    if (!force && static_cast<long long>(step()) != static_cast<long long>(s) + 1) return false;
    SetStep(s);
    if (currentScreen) OnShowCurrent.Invoke();
    return true;
}

bool Tutorial::Register(Platform::Behaviour& screen, std::function<void()> showCurrent) {
    Tutorial* t = instance();
    if (!t) return false;
    t->currentScreen = &screen;
    // Removing the earlier listener first keeps a replaced screen from being told to redraw too;
    // an id of 0 means none was added yet.
    if (t->screenListener_) t->OnShowCurrent.RemoveListener(t->screenListener_);
    t->screenListener_ = t->OnShowCurrent.AddListener(std::move(showCurrent));
    return true;
}

void Tutorial::BuyingPermit(Condition& c) {
    c.And(Allows(Feature::BuyParts));
}
void Tutorial::IncomePermit(Condition& c) {
    c.And(Allows(Feature::UpgradeIncome));
}
void Tutorial::RacePermit(Condition& c) {
    c.And(Allows(Feature::Racing));
}

}  // namespace Racer
