#include "tutorial/Tutorial.h"

#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsRange.h"
#include "platform/runtime/GameObject.h"
#include "utility/scheduling/Task.h"

namespace Racer {

void Tutorial::Awake() {
    Utility::Singleton<Tutorial>::Awake();
    if (destroyPending()) return;
    Reload();
}

void Tutorial::Reload() {
    SetStep(Platform::PrefsRange::Int(stepKey, 0, static_cast<int>(Chapter::Boosters), 0));
    chapter = _step > 10 ? Chapter::Boosters : _step < 7 ? Chapter::Basics : Chapter::Racing;
}

void Tutorial::SetStep(int value) {
    _step = value;
    if (value > static_cast<int>(Chapter::Basics)) Platform::PlayerPrefs::SetInt(stepKey, value);
    Step = value;
}

bool Tutorial::Proceed(int s) {
    if (s != _step + 1) return false;
    SetStep(s);
    if (currentScreen) Utility::Scheduling::Schedule(this, [this] { OnShowCurrent.Invoke(); }).After(refreshDelay);
    return true;
}

bool Tutorial::Revert(int s, bool force) {
    if (!force && _step != s + 1) return false;
    SetStep(s);
    if (currentScreen) OnShowCurrent.Invoke();
    return true;
}

void Tutorial::SetChapter(Chapter c) {
    if (Tutorial* t = instance()) t->chapter = c;
}

bool Tutorial::Register(Platform::Behaviour& screen, std::function<void()> showCurrent) {
    Tutorial* t = instance();
    if (!t) return false;
    t->currentScreen = &screen;
    if (t->screenListener_) t->OnShowCurrent.RemoveListener(t->screenListener_);
    t->screenListener_ = t->OnShowCurrent.AddListener(std::move(showCurrent));
    return true;
}

void Tutorial::BuyingPermit(Condition& c) {
    c.And(Introduced() || Step == 0 || Step == 4 || Step == 5);
}
void Tutorial::IncomePermit(Condition& c) {
    c.And(Introduced() || Step == 3);
}
void Tutorial::RacePermit(Condition& c) {
    c.And(Completed() || Step == 8 || Step == 11);
}

}  // namespace Racer
