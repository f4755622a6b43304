#pragma once
// Repaints a car body: one material on every listed surface (an opponent's colours).
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Transform.h"

namespace Racer {

class PaintJob : public Platform::Behaviour {
public:
    Platform::MaterialPtr material;
    std::vector<Platform::Ref<Platform::MeshRenderer>> surfaces;
    // When set, every mesh renderer under it at the time of a repaint is a surface too: a mount
    // whose part is swapped keeps its paint without relisting the part's renderers.
    Platform::Ref<Platform::Transform> under;

    void Repaint();
};

}  // namespace Racer
