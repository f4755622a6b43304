/*
 * Puts one shared material on every listed surface that still exists.
 */
#include "merge/PaintJob.h"

namespace Racer {

void PaintJob::Repaint() {
    for (auto& s : surfaces)
        if (auto* r = s.get()) r->SetSharedMaterial(material);
}

}  // namespace Racer
