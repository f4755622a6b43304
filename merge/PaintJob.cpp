/*
 * Assigns one shared material to the listed renderers that still exist and to those currently
 * found under a root.
 */
#include "merge/PaintJob.h"

#include "platform/runtime/GameObject.h"

namespace Racer {

void PaintJob::Repaint() {
    for (auto& s : surfaces)
        if (auto* r = s.get()) r->SetSharedMaterial(material);
    if (Platform::Transform* root = under.get())
        for (auto* r : root->gameObject().GetComponentsInChildren<Platform::MeshRenderer>()) r->SetSharedMaterial(material);
}

}  // namespace Racer
