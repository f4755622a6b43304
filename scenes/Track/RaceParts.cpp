/*
 * Builds templates for car parts, each a function that makes a fresh object tree under a root
 * called "Part" whenever it is called. RaceCatalogue asks RacePart for one template per tier, and
 * RacePart picks the builder for the type. Meshes come from Models, and the engine and body
 * builders also hang moving members on the root. The wheels mesh takes a longer path: SplitWheels
 * cuts it into four centred pieces when the template is made, and the parts built from that
 * template share them.
 */
#include "scenes/Track/RaceParts.h"

#include <algorithm>
#include <string>

#include "merge/Blueprint.h"
#include "merge/Part.h"
#include "merge/models/Catalogues.h"
#include "merge/models/PartModels.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/runtime/GameObject.h"
#include "race/simulation/Engine.h"
#include "race/simulation/Hull.h"
#include "race/simulation/InertiaLink.h"
#include "race/simulation/WheelManager.h"
#include "world/Rotate.h"

using namespace Platform;

namespace Racer::Scenes {

namespace {

GameObject* WithMesh(const std::string& name, const MeshPtr& mesh, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<MeshFilter>()->SetMesh(mesh);
    go->AddComponent<MeshRenderer>(Models::ModelMaterial());
    return go;
}

// The part's moving members: the rotor spins while the part is on (a `Kinetic`), the loose ones
// hang on the car's inertia chain.
void AddMembers(Transform* parent, UpgradeType type, int tier) {
    for (const Models::Member& m : Models::Members(type, tier)) {
        GameObject* go = WithMesh(m.name, m.mesh, parent);
        go->transform().localPosition = m.at;
        // Whatever is not Spin ends up on the inertia chain, so a further kind of motion would
        // need its own branch here.
        if (m.motion == Models::Member::Motion::Spin) {
            auto* spin = go->AddComponent<Rotate>();
            spin->axis = {0, 1, 0};
            spin->range = 0;  // a steady spin, 18 degrees a frame
            spin->speed = 15;
        } else {
            go->AddComponent<InertiaLink>();
        }
    }
}

GameObject* Exhaust(Transform* parent, const Bounds& engine) {
    // Up and back out of the top of the block, so the smoke rises over the cabin where the chase
    // camera and the workshop's camera see it.
    GameObject* go = GameObject::Create("Exhaust", parent);
    // Placed from the block's own bounds, so it follows the size of each tier: a block reaching up
    // to y 0.9 and back to z -0.6 puts it at (0, 0.8, -0.6).
    go->transform().localPosition = {0, engine.max().y - 0.1f, engine.min().z};
    go->transform().localRotation = Math3D::Euler(-50, 180, 0);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.startLifetime = {0.3f, 0.6f};
    ps->main.startSpeed = {1, 2};
    ps->main.startSize = {0.15f, 0.3f};
    ps->main.startColor = {Color(0.55f, 0.55f, 0.6f, 0.6f), Color(0.8f, 0.8f, 0.85f, 0.4f)};
    // In world space the smoke already out stays behind when the car drives on, instead of being
    // carried along with it.
    ps->main.simulationSpace = ParticleSystem::SimulationSpace::World;
    ps->emission.rateOverTime = 8;
    ps->emission.rateOverDistance = 0.5f;
    ps->shape.angle = 8;
    ps->shape.radius = 0.05f;
    ps->forceOverLifetime.enabled = true;
    ps->forceOverLifetime.z = MinMaxCurve(-0.5f, 0.5f);
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.endScale = 2.5f;
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.endColor = Color(1, 1, 1, 0);
    return go;
}

Template EngineTemplate(int tier) {
    return [tier] {
        GameObject* root = GameObject::Create("Part");
        auto* engine = root->AddComponent<Engine>();
        engine->type = UpgradeType::Engine;
        engine->tier = tier;
        const MeshPtr mesh = Models::EngineMesh(tier);
        WithMesh("Model", mesh, &root->transform());
        AddMembers(&root->transform(), UpgradeType::Engine, tier);
        // The bounds are those of the model mesh alone, so the members added above do not shift
        // the exhaust.
        engine->exhaust = Exhaust(&root->transform(), mesh->bounds())->GetComponent<ParticleSystem>();
        return root;
    };
}

Template WheelsTemplate(int tier) {
    // Cut outside the lambda, so the work is done once per template and not once per part. The
    // lambda's shared pointer keeps the pieces alive as long as the template can still be called.
    const auto pieces = std::make_shared<WheelPieces>(SplitWheels(*Models::WheelsMesh(tier)));
    return [tier, pieces] {
        GameObject* root = GameObject::Create("Part");
        auto* wm = root->AddComponent<WheelManager>();
        wm->type = UpgradeType::Wheels;
        wm->tier = tier;
        // One radius serves both axles: SplitWheels reports the largest of the four.
        wm->frontRadius = wm->rearRadius = pieces->radius;
        auto wheel = [&](int i, Transform* parent, const Vector3& at) {
            GameObject* go = WithMesh("Wheel", pieces->meshes[i], parent);
            go->transform().localPosition = at;
            return go->AddComponent<Wheel>();
        };
        // Only x and z come from the cut. The height is replaced, so a wheel whose centre lay at y
        // 0.4 in the mesh still sits at 0.32.
        auto axle = [&](int i) { return Vector3(pieces->centers[i].x, kAxleHeight, pieces->centers[i].z); };
        // A front wheel sits at the origin of its shaft, and the shaft stands at the axle, so
        // turning the shaft swings the wheel about its own centre and leaves the wheel's own
        // rotation free. The rear wheels hang straight on the root.
        GameObject* left = GameObject::Create("LeftShaft", &root->transform());
        left->transform().localPosition = axle(0);
        GameObject* right = GameObject::Create("RightShaft", &root->transform());
        right->transform().localPosition = axle(1);
        wm->wheelSetup.leftShaft = &left->transform();
        wm->wheelSetup.rightShaft = &right->transform();
        // The numbers 0 to 3 must match the corner order in SplitWheels: front-left, front-right,
        // rear-left, rear-right.
        wm->wheelSetup.frontLeft = wheel(0, &left->transform(), Vector3(0));
        wm->wheelSetup.frontRight = wheel(1, &right->transform(), Vector3(0));
        wm->wheelSetup.rearLeft = wheel(2, &root->transform(), axle(2));
        wm->wheelSetup.rearRight = wheel(3, &root->transform(), axle(3));
        return root;
    };
}

Template BodyTemplate(int tier) {
    return [tier] {
        GameObject* root = GameObject::Create("Part");
        auto* part = root->AddComponent<Part>();
        part->type = UpgradeType::Body;
        part->tier = tier;
        // The hull sits on the object that holds the mesh, not on the root with the Part.
        WithMesh("Model", Models::BodyMesh(tier), &root->transform())->AddComponent<Hull>();
        AddMembers(&root->transform(), UpgradeType::Body, tier);
        return root;
    };
}

// A part with nothing to show: only its type is set, and the tier keeps Part's default.
Template EmptyTemplate(UpgradeType type) {
    return [type] {
        GameObject* root = GameObject::Create("Part");
        root->AddComponent<Part>()->type = type;
        return root;
    };
}

}  // namespace

Template RacePart(UpgradeType type, int tier) {
    switch (type) {
        case UpgradeType::Engine:
            return EngineTemplate(tier);
        case UpgradeType::Wheels:
            return WheelsTemplate(tier);
        case UpgradeType::Body:
            return BodyTemplate(tier);
    }
    // Types without a case above get the empty part, and their tier is dropped.
    return EmptyTemplate(type);
}

WheelPieces SplitWheels(const Mesh& wheels) {
    WheelPieces out;
    // Which corner a point belongs to: x sign, then z sign; front (z > 0) first.
    auto corner = [](const Vector3& p) { return (p.z > 0 ? 0 : 2) + (p.x < 0 ? 0 : 1); };
    Mesh parts[4];
    std::vector<std::uint32_t> remap[4];
    // remap[k][v] tells where source vertex v landed in piece k, with ~0u for not copied yet. Each
    // piece has its own table, so a vertex used by two wheels is copied into both.
    for (auto& r : remap) r.assign(wheels.vertices.size(), ~0u);
    // Comparing t + 2 keeps the reads inside the list: an empty mesh does no rounds, and one or
    // two leftover indices are skipped.
    for (size_t t = 0; t + 2 < wheels.indices.size(); t += 3) {
        const std::uint32_t a = wheels.indices[t], b = wheels.indices[t + 1], c = wheels.indices[t + 2];
        const Vector3 mid = (wheels.vertices[a] + wheels.vertices[b] + wheels.vertices[c]) / 3.0f;
        // A triangle goes whole to the corner of its centroid, so none is torn between pieces. A
        // centroid at (0.8, 0.3, -1.2) gives 2 + 1 = 3, rear-right; one at x = 0 counts as right,
        // one at z = 0 as rear.
        const int k = corner(mid);
        for (std::uint32_t v : {a, b, c}) {
            if (remap[k][v] == ~0u) {
                remap[k][v] = static_cast<std::uint32_t>(parts[k].vertices.size());
                parts[k].vertices.push_back(wheels.vertices[v]);
                // Normals, uv and colours may be absent from the source; the piece then goes
                // without them too.
                if (v < wheels.normals.size()) parts[k].normals.push_back(wheels.normals[v]);
                if (v < wheels.uv.size()) parts[k].uv.push_back(wheels.uv[v]);
                if (v < wheels.colors.size()) parts[k].colors.push_back(wheels.colors[v]);
            }
            parts[k].indices.push_back(remap[k][v]);
        }
    }
    float radius = 0;
    for (int k = 0; k < 4; ++k) {
        const Bounds b = parts[k].bounds();
        out.centers[k] = b.center;
        radius = std::max(radius, b.extents.y);
        // Centring on the origin makes the wheel turn about its axle. It has to come after the
        // bounds are read and before the copy into the shared mesh below.
        for (auto& v : parts[k].vertices) v -= b.center;
        parts[k].MarkChanged();
        out.meshes[k] = std::make_shared<Mesh>(parts[k]);
        out.meshes[k]->name = "Wheel";
    }
    // With no height to measure, the default radius from WheelPieces stays in place.
    if (radius > 0) out.radius = radius;
    return out;
}

UpgradePtr RaceCatalogue(UpgradeType type) {
    auto u = std::make_shared<Upgrade>();
    u->type = type;
    u->name = "Race " + Name(type);
    u->basePrice = Models::BasePrice(type);
    u->empty = EmptyTemplate(type);
    u->debugPlaceholder = EmptyTemplate(type);
    // Tiers count from 1 and the lists from 0, so parts[4] and plans[4] both belong to tier 5.
    // Each round pushes one of each to keep them in step.
    for (int tier = 1; tier <= Models::kTiers; ++tier) {
        u->parts.push_back(RacePart(type, tier));
        // Mounts take their parts by way of a plan of the tier.
        u->plans.push_back([tier] {
            GameObject* go = GameObject::Create("Plan");
            go->AddComponent<Blueprint>()->tier = tier;
            return go;
        });
    }
    return u;
}

}  // namespace Racer::Scenes
