#pragma once
// A trigger volume that destroys a given object when something of a given layer enters it.
#include "platform/physics/Collider.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"

namespace Racer {

class Remover : public Platform::Behaviour {
public:
    Platform::Ref<Platform::GameObject> removeTarget;
    int layer = 0;

    void OnTriggerEnter(Platform::Collider& other) override;
};

}  // namespace Racer
