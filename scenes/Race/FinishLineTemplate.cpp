/*
 * Assembles the finish line from simple meshes under one root object, each piece placed relative
 * to that root. The root itself is left unplaced, so the caller has to move it to where the race
 * ends.
 */
#include "scenes/Race/FinishLineTemplate.h"

#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Meshes.h"
#include "platform/runtime/GameObject.h"

namespace Racer::Scenes {

using namespace Platform;

namespace {
void Piece(Transform& parent, const char* name, MeshPtr mesh, const Color& color, const Vector3& at) {
    GameObject* go = GameObject::Create(name, &parent);
    go->transform().localPosition = at;
    go->AddComponent<MeshFilter>()->SetMesh(std::move(mesh));
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Create("Standard", color));
}
}  // namespace

GameObject* MakeFinishLine() {
    GameObject* root = GameObject::Create("Finish Line");
    Transform& t = root->transform();
    const Color post(0.85f, 0.85f, 0.9f);
    // The posts are 6 high and centred at 3, so they stand on the ground. At 7.5 to each side they
    // meet the ends of the banner, whose 15 unit-wide squares span -7.5 to 7.5.
    Piece(t, "Left Post", Meshes::Cylinder(0.25f, 6, 8), post, {-7.5f, 3, 0});
    Piece(t, "Right Post", Meshes::Cylinder(0.25f, 6, 8), post, {7.5f, 3, 0});
    // Two rows of squares, alternating, make the banner.
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 15; ++i) {
            // Adding the row flips the pattern between rows: the first square is dark below and
            // light above.
            const bool dark = (i + row) % 2 == 0;
            Piece(t, "Square", Meshes::Box({1, 0.7f, 0.2f}), dark ? Color(0.08f, 0.08f, 0.1f) : Color(0.97f, 0.97f, 1),
                  {-7 + i * 1.0f, 5.3f + row * 0.7f, 0});
        }
    // The line on the road.
    for (int i = 0; i < 12; ++i)
        Piece(t, "Stripe", Meshes::Box({1, 0.02f, 0.6f}), i % 2 ? Color(0.97f, 0.97f, 1) : Color(0.08f, 0.08f, 0.1f),
              {-5.5f + i * 1.0f, 0.02f, 0});
    return root;
}

}  // namespace Racer::Scenes
