/*
 * Makes the roadside landmarks from simple boxes, cylinders and a sphere, and sets them out along
 * the track. Each builder makes a root with a still piece and a moving one, the moving one being
 * an object of its own so that its component can drive its transform. Piece merges the shapes and
 * keeps the result in the world's LandmarkMeshes. PlaceLandmarks walks the track, instantiates a
 * landmark for each slot and gives it the components that settle its final spot.
 */
#include "scenes/Track/RoadsideProps.h"

#include <functional>
#include <map>
#include <string>

#include "merge/models/Catalogues.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Meshes.h"
#include "platform/runtime/World.h"
#include "platform/spline/Spline.h"
#include "race/simulation/PositionRandomizer.h"
#include "scenes/Track/BesideRoad.h"
#include "world/Rotate.h"
#include "world/Vibrate.h"

using namespace Platform;

namespace Racer::Scenes {

namespace {

using Meshes::CombineInstance;

CombineInstance At(MeshPtr mesh, const Vector3& at, const Color& c, const Quaternion& turn = Math3D::Identity(),
                   const Vector3& scale = Vector3(1)) {
    // Read from the right: the shape is scaled, then turned, then moved, so `at` is not affected
    // by the turn or the scale.
    return {std::move(mesh),
            glm::translate(Matrix4x4(1.0f), at) * glm::mat4_cast(turn) * glm::scale(Matrix4x4(1.0f), scale), c};
}

// One mesh per piece and world, shared by every copy.
struct LandmarkMeshes {
    std::map<std::string, MeshPtr> byName;
};

GameObject* Piece(const char* name, Transform* parent, const std::function<std::vector<CombineInstance>()>& parts) {
    // The name alone is the key, so two different shapes must not share one. The first request in
    // a world finds a null entry and runs `parts`; later ones skip it and reuse the mesh, so
    // changing that mesh would change every copy.
    MeshPtr& mesh = World::Current().Get<LandmarkMeshes>().byName[name];
    if (!mesh) {
        mesh = Meshes::CombineMeshes(parts());
        mesh->name = name;
    }
    GameObject* go = GameObject::Create(name, parent);
    // Set on each piece as well as on the root, since the pieces are the objects that get drawn.
    go->layer = kLandmarkLayer;
    go->AddComponent<MeshFilter>()->SetMesh(mesh);
    auto* r = go->AddComponent<MeshRenderer>(Models::ModelMaterial());
    r->receiveShadows = false;
    r->reflectionProbeUsage = Renderer::ReflectionProbes::Off;
    return go;
}

const Color kWhite{0.92f, 0.93f, 0.95f};
const Color kGrey{0.45f, 0.46f, 0.5f};

GameObject* WindTurbine() {
    GameObject* root = GameObject::Create("WindTurbine");
    root->layer = kLandmarkLayer;
    Piece("Tower", &root->transform(), [] {
        return std::vector<CombineInstance>{At(Meshes::Cylinder(0.45f, 16, 8), {0, 8, 0}, kWhite),
                                            At(Meshes::Box({1.1f, 1.1f, 2.4f}), {0, 16.3f, 0.2f}, kWhite)};
    });
    GameObject* rotor = Piece("Rotor", &root->transform(), [] {
        std::vector<CombineInstance> blades{At(Meshes::Sphere(0.45f, 6), {0, 0, 0}, kGrey)};
        for (int i = 0; i < 3; ++i) {
            const Quaternion turn = Math3D::Euler(0, 0, 120.0f * static_cast<float>(i));
            // The same turn rotates the blade and the point where its centre goes, so the three
            // point outwards from the hub at 0, 120 and 240 degrees.
            blades.push_back(At(Meshes::Box({0.5f, 6.5f, 0.12f}), turn * Vector3(0, 3.3f, 0), kWhite, turn));
        }
        return blades;
    });
    // The rotor is modelled around its own origin and then moved up to the housing, so it spins
    // about the hub. At z -1.1 it is clear of the housing, whose front ends at 0.2 - 1.2 = -1.
    rotor->transform().localPosition = {0, 16.3f, -1.1f};
    auto* spin = rotor->AddComponent<Rotate>();
    spin->axis = {0, 0, 1};
    spin->range = 0;  // spins
    spin->speed = 1.5f;
    return root;
}

GameObject* Flag() {
    GameObject* root = GameObject::Create("Flag");
    root->layer = kLandmarkLayer;
    Piece("Pole", &root->transform(), [] {
        return std::vector<CombineInstance>{At(Meshes::Cylinder(0.12f, 8, 6), {0, 4, 0}, kGrey)};
    });
    // The cloth hangs off the pole's top and swings about it.
    GameObject* cloth = Piece("Cloth", &root->transform(), [] {
        // The cloth's origin is its top corner at the pole: the box is shifted by half its height
        // and length, so the swing keeps that edge on the pole. The white band is 0.1 thick
        // against 0.08 and so shows on both sides.
        return std::vector<CombineInstance>{
            At(Meshes::Box({0.08f, 1.6f, 2.6f}), {0, -0.8f, -1.3f}, {0.9f, 0.15f, 0.12f}),
            At(Meshes::Box({0.1f, 0.5f, 2.6f}), {0, -0.8f, -1.3f}, kWhite)};
    });
    cloth->transform().localPosition = {0, 7.9f, 0};
    auto* swing = cloth->AddComponent<Rotate>();
    swing->axis = {0, 1, 0};
    swing->range = 240;  // back and forth
    swing->speed = 0.5f;
    return root;
}

GameObject* Billboard() {
    GameObject* root = GameObject::Create("Billboard");
    root->layer = kLandmarkLayer;
    Piece("Frame", &root->transform(), [] {
        return std::vector<CombineInstance>{
            At(Meshes::Box({0.3f, 5, 0.3f}), {-3, 2.5f, 0.2f}, kGrey),
            At(Meshes::Box({0.3f, 5, 0.3f}), {3, 2.5f, 0.2f}, kGrey),
            At(Meshes::Box({8.4f, 3.6f, 0.2f}), {0, 5.6f, 0.15f}, {0.15f, 0.16f, 0.2f})};
    });
    // The panel faces the oncoming cars (-z) and pulses a little, like a lit sign.
    GameObject* panel = Piece("Panel", &root->transform(), [] {
        // The two stripes reach z -0.08 and the blue board -0.05, so they stand out in front
        // instead of flickering in the same plane.
        return std::vector<CombineInstance>{
            At(Meshes::Box({8, 3.2f, 0.1f}), {0, 0, 0}, {0.2f, 0.6f, 1.0f}),
            At(Meshes::Box({5.5f, 0.7f, 0.12f}), {-0.8f, 0.6f, -0.02f}, kWhite),
            At(Meshes::Box({3.5f, 0.5f, 0.12f}), {-1.8f, -0.5f, -0.02f}, {1.0f, 0.8f, 0.1f})};
    });
    panel->transform().localPosition = {0, 5.6f, 0};
    auto* pulse = panel->AddComponent<Vibrate>();
    pulse->frequency = 1.2f;
    pulse->range = {2, 2, 0};
    return root;
}

}  // namespace

// Only the builder functions are handed over here; no landmark is made by this call.
void RegisterLandmarks(World& world) {
    world.RegisterResource("WindTurbine", WindTurbine);
    world.RegisterResource("Flag", Flag);
    world.RegisterResource("Billboard", Billboard);
}

GameObject* PlaceLandmarks(Spline& track, const RoadsideLayout& l) {
    World& world = World::Current();
    GameObject* group = world.CreateObject("Landmarks");
    struct Kind {
        Template make;
        bool wide;
    };
    // Flags come twice, so they fill every odd slot. As the side also flips with each slot,
    // turbines and billboards fall on side +1 and flags on side -1.
    const Kind kinds[] = {{WindTurbine, true}, {Flag, false}, {Billboard, false}, {Flag, false}};
    const Vector3 origin = track.transform().position();
    const float stop = track.Length() - l.endBefore;
    int i = 0;
    // On a track of 200 the defaults give stop = 160 and slots at 30, 75 and 120. A spacing of
    // zero or less places nothing instead of looping for ever, and a track too short for a slot
    // returns an empty group.
    for (float d = l.startAfter; d < stop && l.spacing > 0; d += l.spacing, ++i) {
        const float side = i % 2 == 0 ? 1.0f : -1.0f;
        const CurveSample s = track.GetSampleAtDistance(d);
        const Kind& kind = kinds[i % 4];
        const float clearance = kind.wide ? l.turbineClearance : l.clearance;
        GameObject* go = world.Instantiate(kind.make, &group->transform());
        // A failed slot still advances d and i, so the landmarks after it keep their place, kind
        // and side.
        if (!go) continue;
        // Samples are in the spline's coordinates, so the track's position is added.
        go->transform().SetPosition(origin + s.location - s.binormal * (side * clearance));
        // The randomizer first (it may drop the landmark), then the step off the road.
        auto* random = go->AddComponent<PositionRandomizer>();
        random->track = &track;
        random->probability = l.probability;
        random->range = l.range;
        auto* keep = go->AddComponent<BesideRoad>();
        keep->track = &track;
        // The same clearance and side as the starting spot, so that the landmark is kept to the
        // side it was set on.
        keep->clearance = clearance;
        keep->side = side;
    }
    return group;
}

}  // namespace Racer::Scenes
