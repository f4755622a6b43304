#pragma once
// The tutorial: fourteen named steps in three chapters that walk a new player through the
// workshop, racing and the rewards. The game's systems tell it what the player did (`Heard`)
// and ask it what the current step allows (`Allows`); both answers come from the script in
// TutorialScript.cpp, so no other file compares step numbers. Steps from 7 on are stored under
// "Tutorial.step"; the Basics steps are not, so quitting during them starts the tutorial over.
//
// The step belongs to the world (a per-world slot), so worlds made one after another in tests,
// or side by side on the race simulator's threads, never see each other's step.
#include <cstdint>
#include <functional>
#include <iosfwd>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Ref.h"
#include "ui/Condition.h"
#include "utility/scheduling/Singleton.h"

namespace Racer {

// The quick read of the current world's step, as a number (`Tutorial::Step`); 0 outside a world.
struct TutorialStepRead {
    operator int() const;  // NOLINT(google-explicit-constructor): read like the plain number it stands for
    friend std::ostream& operator<<(std::ostream& os, const TutorialStepRead& s);
};

class Tutorial : public Utility::Singleton<Tutorial> {
public:
    // Each value is the chapter's last step.
    enum class Chapter : std::int32_t { Basics = 6, Racing = 10, Boosters = 13 };

    // The steps; the numbers are what the save keeps.
    enum class Lesson : std::int32_t {
        // Basics
        BuyFirstPart = 0,
        MountPart = 1,  // drag the part onto the car
        TapCar = 2,
        UpgradeIncome = 3,
        BuyPairFirst = 4,   // the first of two parts to merge
        BuyPairSecond = 5,  // and the second
        MergePair = 6,
        // Racing
        ImproveCar = 7,  // every part to tier 3
        FindOpponent = 8,
        Race = 9,
        RaceOver = 10,  // passed straight through on the way back from a race
        // Boosters
        AwaitRewards = 11,
        TakeDoubleIncome = 12,
        Done = 13,
    };
    static constexpr Lesson firstLesson = Lesson::BuyFirstPart;
    static constexpr Lesson lastLesson = Lesson::Done;

    // What the player did, as the tutorial hears it from the game's systems.
    enum class Cue {
        PartBought,         // the grid placed a part the tutorial asked for
        PartMounted,        // the car's mount took a dropped part
        CarSpedUp,          // the tutorial's taps on the car are done
        IncomeUpgraded,     //
        PartsMerged,        // two parts became one in a cell
        CarReady,           // every mount is above tier 2
        OpponentFound,      //
        RaceEnded,          // with a result: won, lost or forfeited
        RaceLeft,           // the match was left without racing
        RewardsShown,       // the rewards display was made
        RewardsOffered,     // its offer is up and an advert is ready
        DoubleIncomeTaken,  //
    };

    // What a step holds back or lets through; `Allows` answers for the current step.
    enum class Feature {
        BuyParts,           // the part-buying button's permit
        UpgradeIncome,      // the income-upgrade button's permit
        Racing,             // the race button's permit
        RaceButtonGrows,    // the race button's appear animation
        TutorialTaps,       // taps on the car give the tutorial's boost
        CarDrop,            // the car takes dropped parts
        FirstCell,          // the tutorial's first cell is open
        SecondCell,         // the tutorial's second cell is open
        BuyFirstKind,       // a bought part is of the catalogue's first kind
        BuySecondKind,      // a bought part is of the catalogue's second kind
        BuyIntoFirstCell,   // a bought part goes into the first cell
        BuyIntoSecondCell,  // a bought part goes into the second cell
        OpenFirstCellOnBuy,
        OpenSecondCellOnBuy,  // the last: the script's table checks it has a row for each
    };

    static constexpr const char* stepKey = "Tutorial.step";
    static constexpr float refreshDelay = 0.36f;

    Chapter chapter = Chapter::Basics;
    // The overlay that registered last; the tutorial only tells it when to show the current step.
    Platform::Ref<Platform::Behaviour> currentScreen;
    // Raised for the current screen to show the current step: at once after a revert, after
    // refreshDelay after a step forward (so the player sees what they did first).
    Platform::Event<> OnShowCurrent;
    static constexpr TutorialStepRead Step{};

    int step() const { return Step; }
    static Lesson Current() { return static_cast<Lesson>(static_cast<int>(Step)); }
    void SetStep(int value);
    void SetStep(Lesson value) { SetStep(static_cast<int>(value)); }

    static bool Passed(Chapter c) { return static_cast<int>(c) < Step; }
    static bool Introduced() { return Passed(Chapter::Basics); }
    static bool Completed() { return Step >= static_cast<int>(Lesson::Done); }
    // Whether the current step lets `f` through (the script's table).
    static bool Allows(Feature f);

    bool Proceed(int s);
    bool Proceed(Lesson s) { return Proceed(static_cast<int>(s)); }
    bool Revert(int s, bool force = false);
    bool Revert(Lesson s, bool force = false) { return Revert(static_cast<int>(s), force); }
    // Moves the tutorial on (or back) as the script says for `cue` at the current step.
    // Whether the step changed; false with no tutorial.
    static bool Heard(Cue cue);
    // An overlay registers as it wakes: it becomes the current screen and `showCurrent` hears
    // OnShowCurrent from now on, in place of an earlier screen's. False with no tutorial.
    static bool Register(Platform::Behaviour& screen, std::function<void()> showCurrent);

    void BuyingPermit(Condition& c);
    void IncomePermit(Condition& c);
    void RacePermit(Condition& c);

    // "Tutorial.step" as saved, if it is a step of the tutorial; otherwise a log line naming the
    // key and what it holds, and the fresh start (0).
    static int SavedStep();

    void Awake() override;
    // Reads the step from the store again, for a saved game replaced while the game runs (an
    // import, a reset): the tutorial lives on the persistent root and would carry on otherwise.
    void Reload();

private:
    int screenListener_ = 0;
};

}  // namespace Racer
