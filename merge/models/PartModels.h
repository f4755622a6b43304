#pragma once
// The workshop's procedural models: car parts per kind and tier, blueprints, cells, the lock and
// the recycler. A part's tier shows in its size, its shape and its colour, so tier 3 and tier 7
// differ at a glance without their labels.
//
// Car frame: x to the right, y up, z forward; the car's centre is on the ground at the origin.
#include <vector>

#include "merge/UpgradeType.h"
#include "platform/math/Types.h"
#include "platform/mesh/Mesh.h"

namespace Racer::Models {

// The tier colour ramp: warm and plain at tier 1, through green to deep blue and violet at the
// top, darker and richer as it climbs.
Platform::Color TierColor(int tier);

// An engine block with more cylinders and a blower on top, then a scoop as the tier climbs;
// its exhausts and the blower's rotor are members (below).
Platform::MeshPtr EngineMesh(int tier);
// Four wheels at the car's corners; bigger wheels with more spokes for higher tiers.
Platform::MeshPtr WheelsMesh(int tier);
// The body: a tall box at tier 1, lower and longer with a spoiler, skirts and fins higher up.
Platform::MeshPtr BodyMesh(int tier);
// The members of a part that move on their own, each with its mesh about its own pivot and the
// pivot's place in the part: the engine's blower rotor spins; its exhaust pipes and the body's
// antenna hang loose and lag behind the car's jolts. The wheels have none: the wheels turn.
struct Member {
    enum class Motion { Spin, Lag };
    const char* name;
    Platform::MeshPtr mesh;
    Platform::Vector3 at;
    Motion motion;
};
std::vector<Member> Members(UpgradeType type, int tier);
// Where the antenna stands on the body of `tier`.
Platform::Vector3 AntennaFoot(int tier);

// The stand-in for "no part of this kind": a faint outline where the part would be.
Platform::MeshPtr EmptyMesh(UpgradeType type);

// A plan sheet lying flat (x-z), about 0.9 across: a frame in the tier colour, a sketch of the
// kind and one pip per tier.
Platform::MeshPtr BlueprintMesh(UpgradeType type, int tier);
// A grid cell tile, 1 x 1, its top at y = 0.
Platform::MeshPtr CellMesh();
// A padlock standing on a cell.
Platform::MeshPtr LockMesh();
// A bin for selling blueprints back.
Platform::MeshPtr RecyclerMesh();

}  // namespace Racer::Models
