// One physics step of a race-like scene: 40 car-sized boxes on a long concave ground strip,
// plus the 20 ray casts a step's probes make.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"

using namespace Platform;

namespace {

// A strip extruded along a gently winding, rolling centre line: 60 segments of 6 rows each,
// 4 columns across, 2 triangles per quad (2 880 triangles).
MeshPtr GroundStrip() {
    auto m = std::make_shared<Mesh>();
    const int rows = 60 * 6, cols = 4;
    const float rowLength = 1200.0f / rows, width = 14;
    for (int r = 0; r <= rows; ++r) {
        const float z = r * rowLength;
        const float cx = 2 * std::sin(z * 0.01f);
        const float y = 1.5f * std::sin(z * 0.02f);
        for (int c = 0; c <= cols; ++c) m->vertices.emplace_back(cx - width / 2 + c * width / cols, y, z);
    }
    auto at = [&](int r, int c) { return static_cast<std::uint32_t>(r * (cols + 1) + c); };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            m->indices.insert(m->indices.end(), {at(r, c), at(r + 1, c), at(r, c + 1)});
            m->indices.insert(m->indices.end(), {at(r, c + 1), at(r + 1, c), at(r + 1, c + 1)});
        }
    return m;
}

void BM_PhysicsStep40BodiesAnd20Rays(benchmark::State& state) {
    Log::SetConsole(false);
    World world;
    auto* ground = GameObject::Create("Ground");
    ground->layer = 8;
    ground->AddComponent<MeshCollider>()->SetSharedMesh(GroundStrip());
    std::vector<Rigidbody*> cars;
    for (int i = 0; i < 40; ++i) {
        auto* go = GameObject::Create("Car");
        go->transform().SetPosition({-4.5f + (i % 4) * 3.0f, 3, 10 + (i / 4) * 20.0f});
        go->AddComponent<BoxCollider>()->SetSize({2, 1, 4});
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetMass(10);
        rb->drag = 0.5f;
        cars.push_back(rb);
    }
    PhysicsWorld& physics = PhysicsWorld::Of(world);
    physics.autoSimulation = false;
    for (int i = 0; i < 100; ++i) physics.Simulate(0.02f);  // settled, but kept driving below
    const int groundMask = 1 << 8;
    int hits = 0;
    for (auto _ : state) {
        // Cruise at about 20 units/s, wrapping back before the strip ends.
        for (Rigidbody* rb : cars) {
            if (rb->velocity().z < 20) rb->AddForce({0, 0, 6}, ForceMode::Acceleration);
            if (rb->position().z > 1100) rb->SetPosition(rb->position() - Vector3(0, 0, 1080));
        }
        physics.Simulate(0.02f);
        for (int i = 0; i < 20; ++i) {
            RaycastHit hit;
            const Vector3 p = cars[static_cast<size_t>(i * 2)]->position();
            hits += physics.Raycast(Ray(p, {0, -1, 0.1f}), hit, 5, groundMask, QueryTriggerInteraction::Ignore);
        }
    }
    benchmark::DoNotOptimize(hits);
    state.counters["rayHitRate"] = static_cast<double>(hits) / (20.0 * state.iterations());
}
BENCHMARK(BM_PhysicsStep40BodiesAnd20Rays)->Unit(benchmark::kMicrosecond);

}  // namespace
