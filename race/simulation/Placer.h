#pragma once
// Places copies of templates along the track spline: spacing, sideways offset, scale and
// rotation ranges, optional streaks, lifted over obstacles and kept clear of the road.
// The copies become the placer's children; every placement replaces the previous one.
#include <memory>
#include <optional>
#include <vector>

#include "platform/mesh/Mesh.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/World.h"
#include "platform/spline/Spline.h"
#include "race/simulation/OffsetData.h"
#include "utility/scheduling/Task.h"

namespace Platform {
class PhysicsMaterial;
}

namespace Racer {

class Placer : public Platform::Behaviour {
public:
    // Layer given to copies that receive a collider here.
    static constexpr int kColliderLayer = 14;
    // The stretch before the track's end kept empty unless placeAfterEnd.
    static constexpr float kEndClearance = 440;
    // The most steps one placement walks, each placing at most one copy: a bound on time and
    // memory whatever the settings (the densest place walks about 6,000 on a usual track).
    static constexpr int kMaxSteps = 100000;

    Platform::Ref<Platform::Spline> spline;
    std::shared_ptr<Platform::PhysicsMaterial> material;
    std::vector<Platform::Template> templates;
    float scaleRange = 0;
    bool scaleX = false, scaleY = false, scaleZ = false;
    float spacing = 1;
    float spacingRange = 0;
    float offset = 0;
    float offsetRange = 0;
    int rotationRange = 0;
    bool placeAfterEnd = false;
    bool placeOnRoad = true;
    bool staticBatching = false;
    bool addColliders = false;
    bool placeOverObstacles = false;
    int obstacleMask = 0;
    bool placeInSeries = false;
    float streakGap = 5;
    std::vector<OffsetData> offsets;

    // At once, or 0.1 s of game time later with placeOverObstacles. Removes the previous
    // placement first; places nothing with no templates or spacing + spacingRange <= 0, and
    // logs an error and places nothing with spacing < 0 or, in series, streakGap <= 0, or with
    // any setting (or the track's length) not finite. A placement stops, logged, after kMaxSteps
    // (which also ends a walk whose step falls below the float resolution of a huge track); the
    // random draws up to there are the same as without the stop.
    void Place(float prob, float gOffset);
    void MakePlacement(float prob, float gOffset);

    // Distance along a unit ray to where it enters the box (0 when it starts inside), or none.
    static std::optional<float> RayBoundsDistance(const Platform::Vector3& origin, const Platform::Vector3& direction,
                                                  const Platform::Bounds& b);
    // The push that keeps box `b` at least `clearZone` from `from` along `towards`; none when
    // the box is already beyond, the ray misses it, or there is no direction.
    static std::optional<Platform::Vector3> ClearancePush(const Platform::Vector3& from,
                                                          const Platform::Vector3& towards, const Platform::Bounds& b,
                                                          float clearZone);

private:
    void LiftOverObstacles(Platform::GameObject& copy, const Platform::CurveSample& s, float& lift, float& slope,
                           int& streak);
    void AddCollider(Platform::GameObject& copy);
    void KeepOffRoad(Platform::GameObject& copy, const Platform::CurveSample& s, float side, float clearZone);
    void Batch();

    Utility::Scheduling::Task pending_;
};

}  // namespace Racer
