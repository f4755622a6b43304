/*
 * Builds the floors, boxes and balls that physics tests drop, push and cast rays at, and records
 * the contact callbacks they cause. Floor carries a collider but no Rigidbody, so it stands still;
 * Box and Ball add one and return it, because tests mostly steer the body. A Recorder added to any
 * of these objects counts what that object hears.
 */
#pragma once
// Small builders shared by the physics tests.
#include <memory>

#include "platform/mesh/Mesh.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/runtime/GameObject.h"

namespace PhysicsTest {

// A flat grid of cells×cells quads (two triangles each), `size` wide, centred at the origin,
// facing up.
inline Platform::MeshPtr GridMesh(int cells, float size) {
    auto m = std::make_shared<Platform::Mesh>();
    const float step = size / cells;
    // Both loops include the far edge, as a grid has one more vertex than cells per side. With 4
    // cells and size 20 the step is 5 and the 25 vertices run from -10 to 10.
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x) m->vertices.emplace_back(-size / 2 + x * step, 0, -size / 2 + z * step);
    // Matches the row order in which the vertices were added: with 4 cells, at(1, 2) is 2 * 5 + 1
    // = 11.
    const auto at = [&](int x, int z) { return static_cast<std::uint32_t>(z * (cells + 1) + x); };
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            // Clockwise seen from above.
            m->indices.insert(m->indices.end(), {at(x, z), at(x, z + 1), at(x + 1, z)});
            // Shares the diagonal with the first triangle and keeps its winding; reversed, this
            // half would face down and rays from above would pass through it.
            m->indices.insert(m->indices.end(), {at(x + 1, z), at(x, z + 1), at(x + 1, z + 1)});
        }
    m->MarkChanged();
    return m;
}

// The surface lies at y = 0, so heights in the tests can be read as distances to it.
inline Platform::GameObject* Floor(int cells = 20, float size = 40, int layer = 0) {
    auto* go = Platform::GameObject::Create("Floor");
    go->layer = layer;
    go->AddComponent<Platform::MeshCollider>()->SetSharedMesh(GridMesh(cells, size));
    return go;
}

inline Platform::Rigidbody* Box(const Platform::Vector3& pos, const Platform::Vector3& size = {1, 1, 1},
                                float mass = 1) {
    auto* go = Platform::GameObject::Create("Box");
    go->transform().SetPosition(pos);
    go->AddComponent<Platform::BoxCollider>()->SetSize(size);
    auto* rb = go->AddComponent<Platform::Rigidbody>();
    rb->SetMass(mass);
    return rb;
}

inline Platform::Rigidbody* Ball(const Platform::Vector3& pos, float radius = 0.5f, float mass = 1) {
    auto* go = Platform::GameObject::Create("Ball");
    go->transform().SetPosition(pos);
    go->AddComponent<Platform::SphereCollider>()->SetRadius(radius);
    auto* rb = go->AddComponent<Platform::Rigidbody>();
    rb->SetMass(mass);
    return rb;
}

}  // namespace PhysicsTest

namespace PhysicsTest {

// Counts and keeps what the contact callbacks deliver.
struct Recorder : Platform::Behaviour {
    int collisionEnter = 0, collisionStay = 0, collisionExit = 0;
    int triggerEnter = 0, triggerStay = 0, triggerExit = 0;
    // Copies, so a test can still look at a contact after the callback has returned.
    std::vector<Platform::Collision> enters;
    // Plain pointers, good for comparing only while the colliders exist.
    std::vector<Platform::Collider*> triggerOthers;
    void OnCollisionEnter(const Platform::Collision& c) override {
        ++collisionEnter;
        enters.push_back(c);
    }
    void OnCollisionStay(const Platform::Collision&) override { ++collisionStay; }
    void OnCollisionExit(const Platform::Collision&) override { ++collisionExit; }
    void OnTriggerEnter(Platform::Collider& c) override {
        ++triggerEnter;
        triggerOthers.push_back(&c);
    }
    void OnTriggerStay(Platform::Collider&) override { ++triggerStay; }
    void OnTriggerExit(Platform::Collider&) override { ++triggerExit; }
};

}  // namespace PhysicsTest
