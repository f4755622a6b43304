#pragma once
// The tutorial's step counter, 0 to 13. The game's systems call Proceed when the player has
// done what the current step asks and read the step to hold features back. Steps from 7 on
// are stored under "Tutorial.step"; the Basics steps are not, so quitting during them starts
// the tutorial over.
#include <cstdint>
#include <functional>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Ref.h"
#include "ui/Condition.h"
#include "utility/scheduling/Singleton.h"

namespace Racer {

class Tutorial : public Utility::Singleton<Tutorial> {
public:
    // Each value is the chapter's last step.
    enum class Chapter : std::int32_t { Basics = 6, Racing = 10, Boosters = 13 };

    static constexpr const char* stepKey = "Tutorial.step";
    static constexpr float refreshDelay = 0.36f;

    Chapter chapter = Chapter::Basics;
    // The overlay that registered last; the tutorial only tells it when to show the current step.
    Platform::Ref<Platform::Behaviour> currentScreen;
    // Raised for the current screen to show the current step: at once after a revert, after
    // refreshDelay after a step forward (so the player sees what they did first).
    Platform::Event<> OnShowCurrent;
    int _step = 13;
    inline static int Step = 0;

    int step() const { return _step; }
    void SetStep(int value);

    static bool Passed(Chapter c) { return static_cast<int>(c) < Step; }
    static bool Introduced() { return Passed(Chapter::Basics); }
    static bool Completed() { return Step > 12; }

    bool Proceed(int s);
    bool Revert(int s, bool force = false);
    static void SetChapter(Chapter c);
    // An overlay registers as it wakes: it becomes the current screen and `showCurrent` hears
    // OnShowCurrent from now on, in place of an earlier screen's. False with no tutorial.
    static bool Register(Platform::Behaviour& screen, std::function<void()> showCurrent);

    void BuyingPermit(Condition& c);
    void IncomePermit(Condition& c);
    void RacePermit(Condition& c);

    void Awake() override;
    // Reads the step from the store again, for a saved game replaced while the game runs (an
    // import, a reset): the tutorial lives on the persistent root and would carry on otherwise.
    void Reload();

private:
    int screenListener_ = 0;
};

}  // namespace Racer
