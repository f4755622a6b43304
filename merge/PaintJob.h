#pragma once
// Repaints a car body: one material on every listed surface (an opponent's colours).
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"

namespace Racer {

class PaintJob : public Platform::Behaviour {
public:
    Platform::MaterialPtr material;
    std::vector<Platform::Ref<Platform::MeshRenderer>> surfaces;

    void Repaint();
};

}  // namespace Racer
