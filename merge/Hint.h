#pragma once
// Points at the most useful move: an arc from a blueprint to its merge partner or to the car
// during the tutorial; afterwards the hinted blueprints hop every 3 s once the player has been
// idle for 5 s.
#include "platform/math/Types.h"
#include "platform/render/LineRenderer.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/ReferenceCheck.h"
#include "utility/scheduling/TimedBool.h"

namespace Racer {

class MergeCell;
class UpgradeDelegate;

class Hint : public Platform::Behaviour {
public:
    Platform::Ref<Platform::LineRenderer> line;
    Platform::Ref<UpgradeDelegate> upgrader;
    int sampleResolution = 10;  // 5 … 25
    float arcHeight = 1;        // 0 … 5
    Platform::Ref<MergeCell> src, dst;
    Utility::Scheduling::TimedBool shouldJump;

    void RequiredReferences(Platform::ReferenceCheck& check) const override { check.Require("line", line); }

    // `dst` none: the car is the target.
    void Show(MergeCell* src, MergeCell* dst);
    void Hide();
    void DrawArrow(const Platform::Vector3& start, const Platform::Vector3& end);
    static Platform::Vector3 CalculateArcPoint(const Platform::Vector3& start, const Platform::Vector3& end, float h,
                                               float t);

    void Awake() override;
    void Update() override;
};

}  // namespace Racer
