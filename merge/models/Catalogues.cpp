/*
 * Builds part catalogues whose entries are templates: functions that create a fresh object tree on
 * each call. The main meshes are generated once, while MakeCatalogue runs, and are then shared by
 * the objects a template makes; the separate member meshes are generated again per call. All the
 * models draw with the one material of the current world.
 */
#include "merge/models/Catalogues.h"

#include <vector>

#include "merge/Blueprint.h"
#include "merge/Part.h"
#include "merge/models/PartModels.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/runtime/GameObject.h"

namespace Racer::Models {

namespace {

using Platform::GameObject;
using Platform::MeshPtr;

// Returns the new child so that the caller can still place it, as the members below need.
GameObject* WithMesh(const std::string& name, const MeshPtr& mesh, Platform::Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<Platform::MeshFilter>()->SetMesh(mesh);
    go->AddComponent<Platform::MeshRenderer>(ModelMaterial());
    return go;
}

Platform::Template PartTemplate(UpgradeType type, int tier, MeshPtr mesh) {
    return [type, tier, mesh] {
        GameObject* root = GameObject::Create("Part");
        auto* part = root->AddComponent<Part>();
        part->type = type;
        part->tier = tier;
        WithMesh("Model", mesh, &root->transform());
        // The members stand still here; the running parts of the scenes move them.
        if (tier > 0)
            for (const Member& m : Members(type, tier))
                WithMesh(m.name, m.mesh, &root->transform())->transform().localPosition = m.at;
        return root;
    };
}

Platform::Template PlanTemplate(int tier, MeshPtr mesh) {
    return [tier, mesh] {
        GameObject* root = GameObject::Create("Blueprint");
        WithMesh("Sheet", mesh, &root->transform());
        GameObject* labelGo = GameObject::Create("Label", &root->transform());
        // Lying on the sheet, readable from above with its top toward the far edge.
        labelGo->transform().localPosition = Platform::Vector3(0.18f, 0.09f, 0.18f);
        labelGo->transform().SetLocalEulerAngles({90, 0, 0});
        auto* text = labelGo->AddComponent<Platform::TextMesh>();
        text->fontSize = 40;
        text->characterSize = 0.1f;
        text->fontStyle = Platform::FontStyle::Bold;
        auto* b = root->AddComponent<Blueprint>();
        b->tier = tier;
        // No text is set here; the Blueprint receives the label together with its tier.
        b->label = text;
        return root;
    };
}

MeshPtr PartMesh(UpgradeType type, int tier) {
    switch (type) {
        case UpgradeType::Engine:
            return EngineMesh(tier);
        case UpgradeType::Wheels:
            return WheelsMesh(tier);
        case UpgradeType::Body:
            return BodyMesh(tier);
    }
    // Reached only by a value outside the three kinds; EmptyMesh then draws its body outline.
    return EmptyMesh(type);
}

}  // namespace

Platform::MaterialPtr ModelMaterial() {
    // One per world: GL names of a material belong to the world's renderer.
    struct Shared {
        // White, so that the vertex colours show untinted.
        Platform::MaterialPtr material = Platform::Material::Create("Standard", Platform::Color::white());
    };
    return Platform::World::Current().Get<Shared>().material;
}

float BasePrice(UpgradeType type) {
    switch (type) {
        case UpgradeType::Engine:
            return 3;
        case UpgradeType::Wheels:
            return 2;
        case UpgradeType::Body:
            return 1.5f;
    }
    // A kind outside the three weighs nothing.
    return 0;
}

UpgradePtr MakeCatalogue(UpgradeType type, int tiers) {
    auto u = std::make_shared<Upgrade>();
    u->type = type;
    u->name = Name(type);
    u->basePrice = BasePrice(type);
    u->empty = PartTemplate(type, 0, EmptyMesh(type));
    // Looks empty but counts as tier 1, so an engine or body substitute still carries its tier 1
    // members.
    u->debugPlaceholder = PartTemplate(type, 1, EmptyMesh(type));
    for (int t = 1; t <= tiers; ++t) {
        // Tier t lands at index t - 1 in both lists, so tier 3 is parts[2] and plans[2]; tier 0
        // lives in empty instead. A count of 0 or less leaves both lists empty.
        u->parts.push_back(PartTemplate(type, t, PartMesh(type, t)));
        u->plans.push_back(PlanTemplate(t, BlueprintMesh(type, t)));
    }
    return u;
}

}  // namespace Racer::Models
