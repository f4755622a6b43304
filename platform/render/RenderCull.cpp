// Render step 1: which renderer each enabled camera sees. Each camera's frustum is worked out
// once (Camera::cullView), then every renderer is tested against it; this runs headless too.
#include <algorithm>

#include "platform/render/RenderFrame.h"
#include "platform/runtime/GameObject.h"

namespace Platform {

void RenderSystem::Cull(Frame& f) {
    for (Camera* c : Camera::allCameras())
        if (c->isActiveAndEnabled()) f.cameras.push_back(c);
    std::vector<CullView> views;
    views.reserve(f.cameras.size());
    for (const Camera* c : f.cameras) views.push_back(c->cullView());

    for (Renderer* r : Renderer::All()) {
        r->SetVisible(false);
        if (!r->isActiveAndEnabled() || r->empty()) continue;
        Frame::Visible v{r, r->bounds(), {}};
        const int layer = r->gameObject().layer;
        for (size_t i = 0; i < f.cameras.size(); ++i)
            if (views[i].Sees(v.bounds, layer)) v.seenBy.push_back(f.cameras[i]);
        if (!v.seenBy.empty()) {
            r->SetVisible(true);
            f.visible.push_back(std::move(v));
        }
    }
    stats_.cameras = static_cast<int>(f.cameras.size());
    stats_.visible = static_cast<int>(f.visible.size());
}

}  // namespace Platform
