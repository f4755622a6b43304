#pragma once
// The tutorial's step counter, 0 to 13. The game's systems call Proceed when the player has
// done what the current step asks and read the step to hold features back. Steps from 7 on
// are stored under "Tutorial.step"; the Basics steps are not, so quitting during them starts
// the tutorial over.
#include <cstdint>

#include "platform/runtime/Ref.h"
#include "ui/Condition.h"
#include "utility/scheduling/Singleton.h"

namespace Racer {

class TutorialScreen;

class Tutorial : public Utility::Singleton<Tutorial> {
public:
    // Each value is the chapter's last step.
    enum class Chapter : std::int32_t { Basics = 6, Racing = 10, Boosters = 13 };

    static constexpr const char* stepKey = "Tutorial.step";
    static constexpr float refreshDelay = 0.36f;

    Chapter chapter = Chapter::Basics;
    Platform::Ref<TutorialScreen> currentScreen;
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
    static void Register(TutorialScreen* screen);

    void BuyingPermit(Condition& c);
    void IncomePermit(Condition& c);
    void RacePermit(Condition& c);

    void Awake() override;
};

}  // namespace Racer
