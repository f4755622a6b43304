/*
 * Builds a race scene from code: small makers return template objects, MakeTrackSet registers them
 * and wires spline, generator, ground and placers into a RaceEnvironment, and BuildTrack runs the
 * set-up and adds cars, dressing and the lap loop. The order matters. Templates are registered
 * before the placers look them up, both cars exist before Setup so that it has their effects, and
 * cans, dressing and start poses come after it because they need the laid-out track. Prop meshes
 * and the current dressing are kept in the world, where later calls find them.
 */
#include "scenes/Track/TrackScene.h"

#include <algorithm>
#include <functional>
#include <map>

#include "audio/CollisionSound.h"
#include "audio/EngineSound.h"
#include "merge/models/Catalogues.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Meshes.h"
#include "platform/runtime/World.h"
#include "race/management/BoosterTracker.h"
#include "race/management/Nitro.h"
#include "race/simulation/RaceCar.h"
#include "race/simulation/RaceEnvironment.h"
#include "scenes/Track/NitroCanTemplate.h"
#include "scenes/Track/RaceCarTemplate.h"
#include "scenes/Track/RampModel.h"
#include "scenes/Track/RoadMarkings.h"
#include "scenes/Track/RoadsideProps.h"
#include "scenes/Track/SpectatorCamera.h"
#include "scenes/Track/TrackDriving.h"
#include "scenes/Track/TrackLoop.h"
#include "scenes/Track/TrackOpponent.h"
#include "scenes/Track/TrackRails.h"
#include "scenes/Track/TrafficCarTemplate.h"
#include "scenes/Track/Verge.h"

using namespace Platform;

namespace Racer {

namespace Scenes {
namespace {

// Makes a new object and a new material on each call, whereas Prop shares one mesh and one
// material among its copies. The position is local, so it counts from the parent's origin.
GameObject* Piece(const std::string& name, Transform* parent, MeshPtr mesh, const Color& color, const Vector3& at) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().localPosition = at;
    go->AddComponent<MeshFilter>()->SetMesh(std::move(mesh));
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Create("Standard", color));
    return go;
}

// A roadside prop: one mesh of its coloured pieces, made once per world and shared by every copy,
// drawn with the shared vertex-coloured material: one draw call per copy.
struct PropMeshes {
    std::map<std::string, MeshPtr> byName;
};
using Meshes::CombineInstance;
// The matrix turns first and moves second, so a piece spins about its own origin and `at` is where
// that origin ends up. The other way round, a turned piece would swing about the prop's origin.
CombineInstance Part(MeshPtr mesh, const Color& color, const Vector3& at, const Vector3& turn = Vector3(0)) {
    return {std::move(mesh), glm::translate(Matrix4x4(1.0f), at) * glm::mat4_cast(Math3D::Euler(turn)), color};
}
GameObject* Prop(const std::string& name, const std::function<std::vector<CombineInstance>()>& parts) {
    // An unknown name inserts a null mesh, and `mesh` refers to that map entry, so the assignment
    // below fills the cache. `parts` runs only then; two props given the same name would share the
    // first one's mesh.
    MeshPtr& mesh = World::Current().Get<PropMeshes>().byName[name];
    if (!mesh) {
        mesh = Meshes::CombineMeshes(parts());
        mesh->name = name;
    }
    GameObject* go = GameObject::Create(name);
    go->AddComponent<MeshFilter>()->SetMesh(mesh);
    go->AddComponent<MeshRenderer>(Models::ModelMaterial());
    return go;
}

GameObject* Pine() {
    return Prop("Pine", [] {
        return std::vector<CombineInstance>{
            Part(Meshes::Cylinder(0.25f, 1.6f, 6), {0.42f, 0.28f, 0.16f}, {0, 0.8f, 0}),
            Part(Meshes::Cylinder(1.3f, 3.2f, 6), {0.16f, 0.45f, 0.22f}, {0, 3.0f, 0}),
        };
    });
}
GameObject* Bush() {
    return Prop("Bush", [] {
        return std::vector<CombineInstance>{Part(Meshes::Sphere(1.0f, 6), {0.25f, 0.55f, 0.2f}, {})};
    });
}
GameObject* Rock() {
    auto* go = Prop("Rock", [] {
        return std::vector<CombineInstance>{Part(Meshes::Sphere(0.9f, 5), {0.5f, 0.5f, 0.52f}, {})};
    });
    // The flattening is on the object, not in the mesh: the cached sphere stays round and each new
    // rock sets the scale again.
    go->transform().localScale = {1.4f, 0.8f, 1.1f};
    return go;
}
GameObject* Cactus() {
    return Prop("Cactus", [] {
        const Color green{0.3f, 0.55f, 0.3f};
        return std::vector<CombineInstance>{
            Part(Meshes::Cylinder(0.3f, 3.0f, 8), green, {0, 1.5f, 0}),
            Part(Meshes::Cylinder(0.2f, 1.2f, 8), green, {0.55f, 1.9f, 0}),
        };
    });
}
// The body reaches up to 0.7 + 0.8 = 1.5 and the head down to 1.85 - 0.5 = 1.35, so the balls
// overlap without a gap. The nose is tipped by 90 degrees before it is moved to the front of the
// head.
GameObject* Snowman() {
    return Prop("Snowman", [] {
        const Color snow{0.95f, 0.96f, 1.0f};
        return std::vector<CombineInstance>{
            Part(Meshes::Sphere(0.8f, 8), snow, {0, 0.7f, 0}),
            Part(Meshes::Sphere(0.5f, 8), snow, {0, 1.85f, 0}),
            Part(Meshes::Cylinder(0.07f, 0.4f, 5), {1, 0.5f, 0.1f}, {0, 1.9f, 0.5f}, {90, 0, 0}),
        };
    });
}
GameObject* Ramp() {
    // A wedge rising along +z; its collider is the plain wedge's mesh (the placer adds it from
    // the root's mesh), drawn by the coloured wedge with chevrons of the same size. The turn is
    // baked into the mesh: the placer sets the copy's rotation to the track's, which would undo
    // a turned root.
    const RampSize size;
    auto mesh = Meshes::Extrude({{-size.halfLength, 0}, {size.halfLength, 0}, {size.halfLength, size.height}},
                                2 * size.halfWidth);
    // The profile climbs towards +x, and -90 degrees about y takes +x to +z. The normals get the
    // same turn, so they stay square to their faces, and the mesh is marked because its arrays
    // were edited in place.
    const Quaternion turn = Math3D::Euler(0, -90, 0);
    for (auto& v : mesh->vertices) v = turn * v;
    for (auto& n : mesh->normals) n = turn * n;
    mesh->MarkChanged();
    GameObject* root = GameObject::Create("Ramp");
    root->AddComponent<MeshFilter>()->SetMesh(mesh);
    Piece("Look", &root->transform(), RampMesh(size), Color::white(), {0, 0, 0});
    return root;
}
}  // namespace

// Hands over the makers under the names that lookups use. MakeTrackSet dereferences its lookups of
// the ramp, traffic car and can, so those names have to be registered first.
void RegisterTrackTemplates(World& world) {
    world.RegisterResource("Pine", Pine);
    world.RegisterResource("Bush", Bush);
    world.RegisterResource("Rock", Rock);
    world.RegisterResource("Cactus", Cactus);
    world.RegisterResource("Snowman", Snowman);
    world.RegisterResource("Ramp", Ramp);
    world.RegisterResource("TrafficCar", MakeTrafficCar);
    world.RegisterResource("NitroCan", MakeNitroCan);
    RegisterLandmarks(world);
}

RaceEnvironment* MakeTrackSet(std::optional<int> seed) {
    World& world = World::Current();
    RegisterTrackTemplates(world);
    SetGhostCollisions();
    // Traffic drives through the cans unseen: only race cars meet them.
    SetPickupCollisions({kCarLayer, kGhostLayer});
    // The remainder keeps the sign of a negative seed, so 3 is added and the remainder taken
    // again: -1 gives 2, Tundra, and 4 gives 1, Desert. Without a seed the place is Meadow, the
    // first.
    const char* place = kPlaces[static_cast<size_t>(seed ? (*seed % 3 + 3) % 3 : 0)];

    GameObject* trackGo = world.CreateObject("Track");
    auto* spline = trackGo->AddComponent<Spline>();
    auto* generator = trackGo->AddComponent<TrackGenerator>();
    generator->spline = spline;

    GameObject* groundGo = world.CreateObject("Ground");
    groundGo->layer = 8;
    auto* ground = groundGo->AddComponent<GroundStrip>();
    ground->spline = spline;
    ground->shape = StripShape::Road(kRoadHalfWidth, 1);
    MakeRails(*spline, kRoadHalfWidth);

    // Each placer gets an object of its own on the shared spline, which lets PlacePickups search
    // for cans under the pickup placer alone.
    auto makePlacer = [&](const char* name) {
        auto* p = world.CreateObject(name)->AddComponent<Placer>();
        p->spline = spline;
        return p;
    };
    Placer* props = makePlacer("Props");
    props->offset = 9;
    props->offsetRange = 30;
    props->scaleRange = 0.5f;
    props->scaleX = props->scaleY = props->scaleZ = true;
    props->placeOnRoad = false;
    Placer* ramps = makePlacer("Ramps");
    ramps->templates = {*world.Resource("Ramp")};
    ramps->spacing = 180;
    // The range comes on top of the spacing, as with the cans below: a ramp every 180 to 300
    // units.
    ramps->spacingRange = 120;
    ramps->offsetRange = 3;
    ramps->addColliders = true;
    Placer* cars = makePlacer("Traffic");
    cars->templates = {*world.Resource("TrafficCar")};
    cars->offset = 1.75f;
    // A can every 220 to 340 units (four or five on a first level's track), anywhere across the
    // road but its very edges.
    Placer* pickups = makePlacer("Pickups");
    pickups->templates = {*world.Resource("NitroCan")};
    pickups->spacing = 220;
    pickups->spacingRange = 120;
    pickups->offsetRange = 4;

    auto* env = world.CreateObject("RaceEnvironment")->AddComponent<RaceEnvironment>();
    env->environment = Environment::Load(place);
    env->track = generator;
    env->grounds = {ground};
    env->props = props;
    env->ramps = ramps;
    env->cars = cars;
    env->pickups = pickups;
    env->seedOverride = seed;
    return env;
}

void PlacePickups(RaceEnvironment& env, BoosterTracker* tracker) {
    if (!env.pickups) return;
    env.pickups->Place(1, 0);
    // The cans exist only after placing, so the tracker is handed out afterwards, to those found
    // under the placer. A null tracker is written too and replaces an earlier one.
    for (Nitro* can : env.pickups->gameObject().GetComponentsInChildren<Nitro>()) can->tracker = tracker;
}

void DressTrack(RaceEnvironment& env) {
    if (!env.track || !env.track->spline) return;
    Spline& spline = *env.track->spline;
    struct Dressing {
        Ref<GameObject> markings, verge, landmarks;
    };
    // This record belongs to the world, so a second call finds the objects of the first and
    // destroys them before making new ones. On the first call the three references are empty and
    // nothing is destroyed.
    Dressing& dressed = World::Current().Get<Dressing>();
    for (GameObject* old : {dressed.markings.get(), dressed.verge.get(), dressed.landmarks.get()})
        if (old) Destroy(old);

    GameObject* landGo = World::Current().CreateObject("Verge");
    auto* land = landGo->AddComponent<Verge>();
    land->spline = &spline;
    // The verge starts where the road ends, 6 from the centre line; the rails take up 6 to 6.4,
    // just outside the same edge.
    land->layout.inner = kRoadHalfWidth;
    if (env.environment) land->material = env.environment->vergeMaterial;
    land->Build();
    dressed.verge = landGo;

    GameObject* paintGo = World::Current().CreateObject("Road Markings");
    auto* paint = paintGo->AddComponent<RoadMarkings>();
    paint->spline = &spline;
    paint->layout.halfWidth = kRoadHalfWidth;
    // Unlit: flat paint needs no shading, and cheaper pixels keep the dressing cheap on a software
    // rasteriser.
    paint->material = Material::Create("Unlit", Color::white());
    paint->Build();
    dressed.markings = paintGo;

    RoadsideLayout layout;
    layout.roadHalfWidth = kRoadHalfWidth;
    dressed.landmarks = PlaceLandmarks(spline, layout);
}

void BuildTrack(const TrackOptions& options) {
    World& world = World::Current();
    RaceEnvironment* env = MakeTrackSet(options.seed);
    Spline* spline = env->track->spline.get();

    auto* sun = world.CreateObject("Sun")->AddComponent<Light>();
    sun->transform().SetEulerAngles({50, -30, 0});

    RaceCar* player = MakePlayerCar();
    RaceCar* rival = MakeOpponentCar();
    // The rival's engine and knocks are heard from where the player's car is.
    if (auto* engine = rival->gameObject().GetComponent<EngineSound>())
        engine->listener = &player->Motor()->transform();
    if (auto* knock = rival->Motor()->gameObject().GetComponent<CollisionSound>())
        knock->listener = &player->Motor()->transform();
    // The set-up gets the effects of both cars, so this list is filled before Setup runs.
    env->vfx = {player->vfx, rival->vfx};
    env->Setup(kTrackTopSpeed);
    PlacePickups(*env, nullptr);
    DressTrack(*env);
    StartPlayerCar(*player, *spline, 20);
    StartOpponentCar(*rival, *player, *spline, 20);
    auto* loop = world.CreateObject("Track Loop")->AddComponent<TrackLoop>();
    loop->track = spline;
    // The sides, and the loop's default start distance of 20, match the two start calls above, so
    // a restart brings back the same grid. Changing one place alone would shift the cars after the
    // first lap.
    loop->cars = {{player, 0}, {rival, kRivalGridSide}};
    loop->camera = player->dolly;
    if (options.aiVsAi) {
        // This comes after the player's start, so the track and the built car are there; the AI
        // driver takes over from the keys, and each car now has the other as its opponent.
        DriveByAI(*player, *rival, *spline);
        WatchFromBehind(*player, *rival, *spline);
    }
}

}  // namespace Scenes

}  // namespace Racer
