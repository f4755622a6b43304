#include "scenes/Track/SpeedLines.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/render/MeshFilter.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "race/simulation/RaceCar.h"

using namespace Platform;

namespace Racer::Scenes {

float SpeedLines::Wanted(float no2, float speed) {
    // Full from about half a second of nitro left at a good speed; none standing still.
    return std::clamp(no2 * 2, 0.0f, 1.0f) * std::clamp(speed / 20, 0.0f, 1.0f);
}

MeshPtr SpeedLines::StreakMesh() {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Speed lines";
    // A fixed scatter (its own little generator, so the game's random draws stay as they were).
    std::uint32_t state = 0x9e3779b9u;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < kStreaks; ++i) {
        const float angle = (static_cast<float>(i) + next() * 0.8f) * 6.2831853f / kStreaks;
        const Vector3 out(std::cos(angle), std::sin(angle), 0);
        const Vector3 side(-out.y, out.x, 0);
        // Out towards the edges of the view: the spread grows with the distance.
        const float spread = 0.5f + next() * 0.35f;
        const float z0 = 2.5f + next() * kPeriod, length = 2 + next() * 3;
        // Twice, a period apart, so the scrolled set always fills the stretch.
        for (float shift : {0.0f, kPeriod}) {
            const float a = z0 + shift, b = a + length;
            const Vector3 p0 = out * (spread * a) + Vector3(0, 0, a), p1 = out * (spread * b) + Vector3(0, 0, b);
            const float w0 = 0.012f * a, w1 = 0.004f * b;
            const auto base = static_cast<std::uint32_t>(mesh->vertices.size());
            for (const Vector3& p : {p0 - side * w0, p1 - side * w1, p1 + side * w1, p0 + side * w0}) {
                mesh->vertices.push_back(p);
                mesh->normals.emplace_back(0, 0, -1);
                mesh->uv.emplace_back(0, 0);
            }
            // Near end bright, far end gone.
            for (float alpha : {1.0f, 0.0f, 0.0f, 1.0f}) mesh->colors.emplace_back(1, 1, 1, alpha);
            mesh->indices.insert(mesh->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    }
    mesh->MarkChanged();
    return mesh;
}

void SpeedLines::Awake() {
    material_ = Material::Create("Unlit", Color(1, 1, 1, 0));
    material_->transparentOverride = 1;
    gameObject().AddComponent<MeshFilter>()->SetMesh(StreakMesh());
    renderer_ = gameObject().AddComponent<MeshRenderer>(material_);
    renderer_->shadowCastingMode = Renderer::ShadowCasting::Off;
    renderer_->sortingOrder = 100;  // over the other see-through things
    renderer_->SetEnabled(false);
}

void SpeedLines::LateUpdate() {
    const float dt = Time::deltaTime();
    const float wanted = car ? Wanted(car->no2(), car->Speed) : 0.0f;
    strength += (wanted - strength) * std::min(1.0f, fade * dt);
    if (strength < 0.01f) strength = wanted > 0 ? strength : 0;
    const bool show = strength >= 0.01f;
    if (renderer_ && renderer_->enabled() != show) renderer_->SetEnabled(show);
    if (!show) return;
    material_->SetColor(Color(1, 1, 1, maxAlpha * strength));
    travelled_ = std::fmod(travelled_ + rush * dt, kPeriod);
    transform().localPosition = Vector3(0, 0, -travelled_);
}

}  // namespace Racer::Scenes
