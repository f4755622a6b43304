#pragma once
// The race's header: the player's progress bar with the opponent's blip and the rank badge.
// Its two progress values decide the race: 1 is reached 3 units short of the finish line,
// which stands 400 units before the end of the track.
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/ReferenceCheck.h"
#include "platform/spline/Spline.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "race/simulation/RaceProgress.h"
#include "race/simulation/TrackFollower.h"
#include "utility/scheduling/TimedBool.h"

namespace Racer {

class RaceHeader : public RaceProgress {
public:
    static constexpr float finishBeforeEnd = 400;
    static constexpr float barWidth = 320;

    Platform::Ref<Platform::Spline> track;
    Platform::Ref<Platform::UI::Text> rank;
    Platform::Ref<Platform::UI::Image> progress;
    Platform::Ref<Platform::UI::Image> opponentBlip;
    // The two cars; any track follower will do (the race cars in the scene).
    Platform::Ref<Platform::Behaviour> me, opponent;
    int _rank = 2;
    // Each car's distance along the track, from its last track sample.
    float _myDistance = 0, _opponentDistance = 0;
    float length = 1;
    Utility::Scheduling::TimedBool shouldRefresh;

    void Setup(Platform::Spline& t);
    void Refresh();
    float Progress() const { return (_myDistance + 3) / length; }
    float Opponent() const { return (_opponentDistance + 3) / length; }
    float myDistance() const override { return _myDistance; }
    float opponentDistance() const { return _opponentDistance; }

    void RequiredReferences(Platform::ReferenceCheck& check) const override {
        check.Require("me", me);
        check.Require("opponent", opponent);
    }

private:
    static float DistanceOf(const Platform::Ref<Platform::Behaviour>& car);
    void Punch(float amount);
};

}  // namespace Racer
