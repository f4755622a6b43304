#pragma once
// A piece of the workshop ground: re-dressed with the place's ground material at its height.
#include "platform/runtime/Ref.h"
#include "world/EnvironmentElement.h"

namespace Platform {
class MeshRenderer;
}

namespace Racer {

class GroundSegment : public EnvironmentElement {
public:
    Platform::Ref<Platform::MeshRenderer> meshRenderer;
    // The land beside the road, dressed in the place's verge material; none for a bare segment.
    Platform::Ref<Platform::MeshRenderer> verge;

    void Awake() override;
    void Reset(const EnvironmentPtr& e) override;
};

}  // namespace Racer
