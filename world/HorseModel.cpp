/*
 * Builds the horse from coloured boxes as a small tree of nodes and hands the moving parts to a
 * HorseGait. Head, tail and legs are children of the body, so its bob and pitch carry them along.
 * Their nodes sit at the joints, with the pieces offset from there, because the gait turns the
 * nodes.
 */
#include "world/HorseModel.h"

#include <string>
#include <vector>

#include "merge/models/Catalogues.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Meshes.h"
#include "platform/runtime/GameObject.h"
#include "world/HorseGait.h"

namespace Racer {

using namespace Platform;
using Meshes::CombineInstance;
namespace M3 = Math3D;

namespace {

const Color kCoat{0.55f, 0.32f, 0.17f, 1};
const Color kDark{0.18f, 0.11f, 0.07f, 1};
const Color kHoof{0.12f, 0.1f, 0.1f, 1};
const Color kWhite{0.95f, 0.93f, 0.9f, 1};

CombineInstance Piece(MeshPtr mesh, const Vector3& at, const Color& c, const Quaternion& r = Quaternion(1, 0, 0, 0)) {
    return CombineInstance{std::move(mesh), M3::TRS(at, r, Vector3(1)), c};
}

// Merges the pieces into one mesh under a single renderer, so they move as one rigid part; with no
// pieces the node is a bare transform.
Transform* Node(const char* name, Transform* parent, const Vector3& at, const std::vector<CombineInstance>& pieces) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().localPosition = at;
    if (!pieces.empty()) {
        go->AddComponent<MeshFilter>()->SetMesh(Meshes::CombineMeshes(pieces));
        go->AddComponent<MeshRenderer>(Models::ModelMaterial());
    }
    return &go->transform();
}

// A leg from its hip down: forearm, cannon (white for a sock), hoof.
std::vector<CombineInstance> Leg(bool sock) {
    // The pieces overlap slightly so that no gap shows: forearm down to -0.5, cannon from -0.48 to
    // -0.96, hoof from -0.95 to -1.05.
    return {Piece(Meshes::RoundedBox({0.16f, 0.5f, 0.2f}, 0.05f), {0, -0.25f, 0}, kCoat),
            Piece(Meshes::Box({0.1f, 0.48f, 0.11f}), {0, -0.72f, 0}, sock ? kWhite : kCoat),
            Piece(Meshes::Box({0.13f, 0.1f, 0.15f}), {0, -1.0f, 0.01f}, kHoof)};
}

}  // namespace

HorseGait* BuildHorseFigure(Transform* parent) {
    GameObject* root = GameObject::Create("Horse Figure", parent);
    // The hips lie at 1.2 - 0.12 = 1.08 and the hooves end 1.05 lower, 0.03 above the root, so
    // this height and the leg length must change together.
    Transform* body = Node("Body", &root->transform(), {0, 1.2f, 0},
                           {Piece(Meshes::RoundedBox({0.5f, 0.56f, 1.45f}, 0.16f), Vector3(0), kCoat),
                            Piece(Meshes::RoundedBox({0.46f, 0.5f, 0.4f}, 0.14f), {0, 0.04f, 0.6f}, kCoat)});

    // The neck rises forward from the shoulders; the head hangs forward and down from its top.
    const Quaternion neckTilt = M3::Euler(35, 0, 0);
    const Quaternion headTilt = M3::Euler(30, 0, 0);
    // 0.72 along the neck, tilted by 35 degrees, comes to about 0.59 up and 0.41 forward.
    const Vector3 neckTop = neckTilt * Vector3(0, 0.72f, 0);
    const Vector3 headAt = neckTop + Vector3(0, 0.02f, 0.2f);
    // The tilts are baked into the pieces, since the gait overwrites this node's rotation in
    // Update.
    Transform* head =
        Node("Head", body, {0, 0.18f, 0.62f},
             {Piece(Meshes::RoundedBox({0.26f, 0.78f, 0.36f}, 0.1f), neckTilt * Vector3(0, 0.36f, 0), kCoat, neckTilt),
              Piece(Meshes::Box({0.07f, 0.72f, 0.1f}), neckTilt * Vector3(0, 0.4f, -0.18f), kDark, neckTilt),
              Piece(Meshes::RoundedBox({0.24f, 0.26f, 0.58f}, 0.08f), headAt, kCoat, headTilt),
              Piece(Meshes::Box({0.08f, 0.02f, 0.3f}), headAt + headTilt * Vector3(0, 0.135f, 0.1f), kWhite, headTilt),
              Piece(Meshes::Box({0.05f, 0.13f, 0.05f}), headAt + Vector3(-0.07f, 0.17f, -0.18f), kDark),
              Piece(Meshes::Box({0.05f, 0.13f, 0.05f}), headAt + Vector3(0.07f, 0.17f, -0.18f), kDark)});
    Transform* tail = Node("Tail", body, {0, 0.16f, -0.72f},
                           {Piece(Meshes::RoundedBox({0.12f, 0.7f, 0.14f}, 0.05f), {0, -0.33f, 0}, kDark)});

    auto* gait = root->AddComponent<HorseGait>();
    // The gait reads the body's resting height in its Start, so the body must be set by then.
    gait->body = body;
    gait->head = head;
    gait->tail = tail;
    // The order must match HorseGait::legs, whose index picks the footfall. Index 3 gives x 0.16
    // and z -0.55, the rear right, with a sock.
    const char* names[4] = {"Leg FL", "Leg FR", "Leg RL", "Leg RR"};
    for (int i = 0; i < 4; ++i) {
        const float x = i % 2 ? 0.16f : -0.16f;
        const float z = i < 2 ? 0.55f : -0.55f;
        gait->legs[static_cast<size_t>(i)] = Node(names[i], body, {x, -0.12f, z}, Leg(i >= 2));
    }
    return gait;
}

}  // namespace Racer
