#pragma once
// A generic on/off lamp for 3D scenes: a mesh that shows one of two materials. Starts off.
#include <cstdint>

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/ReferenceCheck.h"

namespace Racer {

class Indicator : public Platform::Behaviour {
public:
    enum class Status : std::int32_t { On = 0, Off = 1 };

    Platform::Ref<Platform::MeshRenderer> meshRenderer;
    Platform::MaterialPtr on, off;

    void RequiredReferences(Platform::ReferenceCheck& check) const override {
        check.Require("meshRenderer", meshRenderer);
    }

    // Puts the `on` or `off` material on the renderer.
    void SetStatus(Status s);

    void Awake() override;
};

}  // namespace Racer
