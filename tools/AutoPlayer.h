#pragma once
// A scripted player for headless runs: it looks at the workshop as a person would and acts
// through the pointer only (taps and drags sent to the input layer), so the touch dispatch, the
// buttons' checks and the tutorial's gates decide what each touch does.
//
// Its choices, in order: answer the rating popup once it has grown in and been read (a star,
// then "Rate"; or "Later"), since it holds every other touch back; collect an offline-income
// offer; do what the tutorial step asks; merge two equal blueprints; put a blueprint on the car
// when it betters or merges with the mounted part; buy the income upgrade; buy a part; open the
// front lock; watch an advert where a button or lock offers one; sell the weakest blueprint when
// the grid is full; otherwise tap the car.
#include <string>

#include "platform/math/Types.h"
#include "platform/runtime/Behaviour.h"

namespace Racer {

class AutoPlayer : public Platform::Behaviour {
public:
    // Frames to wait after a gesture ends before the next choice, so its effects have landed.
    int settle = 2;
    // Taps on the car while waiting for money, at most one every this many frames.
    int tapEvery = 6;
    // The stars it gives when asked for a rating; 0 presses "Later" instead. Four ends the
    // prompts for good without opening a store page from an unattended run.
    int ratingStars = 4;
    // Frames the rating popup stands still before it is answered: a person reads it first.
    int readFrames = 15;
    // Whether it takes what an advert offers (double rewards, advert-priced parts and cells, the
    // timed rewards after the first free one).
    bool watchAdverts = true;

    // A person's pace: about one and a half taps a second, two thirds of a second before each
    // choice, and no adverts, for comparing the economy with the fast default.
    void UseHumanPace() {
        settle = 20;
        tapEvery = 20;
        watchAdverts = false;
    }

    // Between gestures: the last one has played and settled, or the next one has been chosen but
    // its first touch is still to come.
    bool idle() const;

    // The run's summary as one JSON line.
    // The workshop's state as JSON; away from the workshop (in a race), as it was last seen there.
    std::string Report() const;

    void Start() override;
    void Update() override;

private:
    bool Choose();
    // True while the rating popup holds the screen, answered or not yet ready to be.
    bool AnswerRating();
    void Tap(Platform::Vector2 at);
    void Drag(Platform::Vector2 from, Platform::Vector2 to);

    long long gestureStart_ = 0;
    long long busyUntil_ = 0;
    long long lastTap_ = -1000;
    long long ratingStill_ = -1;  // the frame since which the popup has stood grown, or -1

    std::string WorkshopReport() const;
    // The last workshop report, kept for the frames spent in a race.
    mutable std::string lastWorkshop_;
};

}  // namespace Racer
