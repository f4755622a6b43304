// The tutorial's script: which of the player's deeds move which step on, and what each step
// lets through. The rest of the game names the deed or the feature; the numbers live here.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>

#include "tutorial/Tutorial.h"

namespace Racer {

namespace {

using Lesson = Tutorial::Lesson;
using Cue = Tutorial::Cue;
using Feature = Tutorial::Feature;

// ---- the moves

// A cue heard at `at` moves the tutorial to `to`, one step at a time: forward through Proceed,
// back through Revert. A cue heard at any other step does nothing.
struct Move {
    Cue cue;
    Lesson at;
    Lesson to;
};

constexpr Move kMoves[] = {
    // Basics: the grid's purchases, the mount, the taps, the income upgrade and the merge.
    {Cue::PartBought, Lesson::BuyFirstPart, Lesson::MountPart},
    {Cue::PartMounted, Lesson::MountPart, Lesson::TapCar},
    {Cue::CarSpedUp, Lesson::TapCar, Lesson::UpgradeIncome},
    {Cue::IncomeUpgraded, Lesson::UpgradeIncome, Lesson::BuyPairFirst},
    {Cue::PartBought, Lesson::BuyPairFirst, Lesson::BuyPairSecond},
    {Cue::PartBought, Lesson::BuyPairSecond, Lesson::MergePair},
    {Cue::PartsMerged, Lesson::MergePair, Lesson::ImproveCar},
    // Racing: a race with a result passes the step after it straight through; a match left
    // without racing goes back to finding an opponent.
    {Cue::CarReady, Lesson::ImproveCar, Lesson::FindOpponent},
    {Cue::OpponentFound, Lesson::FindOpponent, Lesson::Race},
    {Cue::RaceEnded, Lesson::Race, Lesson::AwaitRewards},
    {Cue::RaceEnded, Lesson::RaceOver, Lesson::AwaitRewards},
    {Cue::RaceLeft, Lesson::Race, Lesson::FindOpponent},
    {Cue::RaceLeft, Lesson::RaceOver, Lesson::FindOpponent},
    // Boosters: the offer is shown again after a restart; taking the double income ends it.
    {Cue::RewardsShown, Lesson::TakeDoubleIncome, Lesson::AwaitRewards},
    {Cue::RewardsOffered, Lesson::AwaitRewards, Lesson::TakeDoubleIncome},
    {Cue::DoubleIncomeTaken, Lesson::AwaitRewards, Lesson::Done},
    {Cue::DoubleIncomeTaken, Lesson::TakeDoubleIncome, Lesson::Done},
};

// ---- what the steps allow

// The steps as a set, one bit each.
using Steps = std::uint32_t;
constexpr Steps At(std::initializer_list<Lesson> lessons) {
    Steps s = 0;
    for (Lesson l : lessons) s |= Steps(1) << static_cast<int>(l);
    return s;
}
// `first` and every step after it.
constexpr Steps From(Lesson first) {
    Steps s = 0;
    for (int l = static_cast<int>(first); l <= static_cast<int>(Tutorial::lastLesson); ++l) s |= Steps(1) << l;
    return s;
}
constexpr Steps kAfterBasics = From(Lesson::ImproveCar);

struct Allowance {
    Feature feature;
    Steps steps;
};

constexpr Allowance kAllowances[] = {
    {Feature::BuyParts, At({Lesson::BuyFirstPart, Lesson::BuyPairFirst, Lesson::BuyPairSecond}) | kAfterBasics},
    {Feature::UpgradeIncome, At({Lesson::UpgradeIncome}) | kAfterBasics},
    {Feature::Racing, At({Lesson::FindOpponent, Lesson::AwaitRewards, Lesson::Done})},
    {Feature::RaceButtonGrows, From(Lesson::FindOpponent)},
    {Feature::TutorialTaps, At({Lesson::TapCar})},
    {Feature::CarDrop, At({Lesson::MountPart, Lesson::BuyPairSecond}) | kAfterBasics},
    {Feature::FirstCell, At({Lesson::BuyFirstPart, Lesson::UpgradeIncome}) | kAfterBasics},
    {Feature::SecondCell, At({Lesson::BuyPairFirst}) | kAfterBasics},
    // The tutorial's purchases: the first part is of the first kind and goes into the first
    // cell; the pair to merge is of the second kind and fills the first and second cells.
    {Feature::BuyFirstKind, At({Lesson::BuyFirstPart})},
    {Feature::BuySecondKind, At({Lesson::BuyPairFirst, Lesson::BuyPairSecond})},
    {Feature::BuyIntoFirstCell, At({Lesson::BuyFirstPart, Lesson::BuyPairFirst})},
    {Feature::BuyIntoSecondCell, At({Lesson::BuyPairSecond})},
    {Feature::OpenFirstCellOnBuy, At({Lesson::BuyPairFirst})},
    {Feature::OpenSecondCellOnBuy, At({Lesson::BuyPairFirst, Lesson::BuyPairSecond})},
};

// One row per feature, in the order of the enum, so a feature cannot be left out unnoticed.
constexpr bool OneRowPerFeature() {
    for (size_t i = 0; i < std::size(kAllowances); ++i)
        if (static_cast<size_t>(kAllowances[i].feature) != i) return false;
    return std::size(kAllowances) == static_cast<size_t>(Feature::OpenSecondCellOnBuy) + 1;
}
static_assert(OneRowPerFeature(), "the allowances list every feature once, in order (the last is OpenSecondCellOnBuy)");

}  // namespace

bool Tutorial::Allows(Feature f) {
    const int s = Step;
    // Past the last step counts as the last one; before the first, nothing is allowed.
    const int at = s > static_cast<int>(lastLesson) ? static_cast<int>(lastLesson) : s;
    if (at < static_cast<int>(firstLesson)) return false;
    return (kAllowances[static_cast<size_t>(f)].steps >> at) & 1u;
}

bool Tutorial::Heard(Cue cue) {
    Tutorial* t = instance();
    if (!t) return false;
    const int now = t->step();
    for (const Move& m : kMoves) {
        if (m.cue != cue || static_cast<int>(m.at) != now) continue;
        const int to = static_cast<int>(m.to);
        for (int s = now + 1; s <= to; ++s) t->Proceed(s);
        for (int s = now - 1; s >= to; --s) t->Revert(s);
        return t->step() != now;
    }
    return false;
}

}  // namespace Racer
