#include "race/simulation/Motor.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/Collider.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "race/simulation/CarMath.h"
#include "race/simulation/Hull.h"
#include "race/simulation/RaceCar.h"
#include "race/simulation/TrafficBody.h"

using namespace Platform;

namespace Racer {

void Motor::RequiredReferences(ReferenceCheck& check) const {
    check.Require("hitbox", hitbox);
    check.Require("sphere", sphere);
}

void Motor::Setup() {
    body = GetComponent<Rigidbody>();
    if (!body) throw std::logic_error("Motor: no rigid body on " + gameObject().name);
    body->maxAngularVelocity = 1e10f;
    // From now on the body moves in world space, not with the car that steers it.
    transform().SetParent(nullptr, true);
    isRunning = true;
}

void Motor::Align(const Vector3& forward, const Vector3& up, const Vector3& point) {
    if (!hitbox) return;
    Transform& t = hitbox->transform();
    t.SetRotation(Math3D::LookRotation(forward, up));
    const Vector3 v = body ? body->velocity() : Vector3(0);
    t.SetPosition(point - Time::deltaTime() * v);
}

void Motor::UpdateBounds(const Hull& hull) {
    if (!hitbox) return;
    hitbox->SetSize(hull.bounds.size());
    hitbox->SetCenter(hull.bounds.center);
}

void Motor::SetLayers(int layer) {
    if (hitbox) hitbox->gameObject().layer = layer;
    if (sphere) sphere->gameObject().layer = layer;
    // A body's colliders collide as the body's layer, so the body's object moves along.
    gameObject().layer = layer;
}

void Motor::Brake(float factor) {
    isRunning = false;
    if (body) body->SetFreezeRotation(false);
    // Of overlapping brakes the latest decides when control comes back.
    const int mine = ++brakes_;
    brake_ = Utility::Scheduling::Schedule(this, [this, mine] {
        if (mine != brakes_) return;
        if (body) body->SetFreezeRotation(true);
        isRunning = true;
    });
    brake_.After(factor * 0.01f);
}

void Motor::OnCollisionEnter(const Collision& collision) {
    if (!isRunning || !car || !body) return;
    GameObject* otherGo = collision.gameObject.get();
    if (!otherGo || otherGo->layer == kIgnoredLayer || collision.contacts.empty()) return;

    const ContactPoint& contact = collision.contacts.front();
    const Vector3 n = contact.normal;
    const Vector3 x = contact.point;
    const float power = 0.8f * std::fabs(glm::dot(collision.relativeVelocity, n)) + 0.2f;
    const Vector3 m = -n;
    const Vector3 forward = car->forward;

    if (Rigidbody* other = collision.rigidbody.get()) {
        const float total = body->mass() + other->mass();
        float r = 1;
        GameObject& otherBodyGo = other->gameObject();
        if (auto* otherMotor = otherBodyGo.GetComponent<Motor>(); otherMotor && otherMotor->car) {
            r = car->build / otherMotor->car->build;
        } else if (auto* traffic = otherBodyGo.GetComponent<TrafficBody>()) {
            if (!traffic->isVisible()) return;
            r = car->build / TrafficBody::kBuild;
            traffic->AddForceAtPosition(m * power * 30.0f * r * (other->mass() / total), x, ForceMode::Impulse);
            traffic->Stop();
        }
        // Burning nitro the car ploughs through.
        if (car->no2() > 0.1f) return;
        const Vector3 o = x - body->worldCenterOfMass();
        const float s = glm::dot(o, forward) >= 0 ? 1.0f : -1.0f;
        // Knocked back along the normal, away from what it hit (as a wall bounces it): pushed
        // along m the car would be drawn into the other body, the two cars of a crash
        // pulling each other closer.
        body->AddForceAtPosition(n * power / r * (other->mass() / total), x, ForceMode::Impulse);
        Brake(power / r);
        const float d = glm::dot(m, forward) * glm::dot(m, forward);
        // Across the car as it points now. The body's own rotation is frozen at the heading it
        // started with; the hitbox is what the car turns every step.
        const Vector3 right = hitbox ? hitbox->transform().right() : body->rotation() * Vector3(1, 0, 0);
        const Vector3 reflect = s * std::clamp(power / r, 0.0f, 10.0f) * CarMath::ProjectOnUnit(o, right) / (4 * d + 6);
        car->Crash(collision.contacts, power, reflect);
        return;
    }

    Collider* otherCollider = collision.collider.get();
    if (!otherCollider || !otherCollider->sharedMaterial()) return;
    const float bounciness = otherCollider->sharedMaterial()->bounciness;
    const float d = glm::dot(m, forward) * glm::dot(m, forward);
    body->AddForceAtPosition(n * (d + 0.05f) * std::clamp(4 * car->Speed, 100.0f, 400.0f) * bounciness, x,
                             ForceMode::Impulse);
    car->Crash(collision.contacts, power * bounciness, Vector3(0));
}

}  // namespace Racer
