#include "scenes/Layers.h"

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"

namespace Racer::Scenes {

namespace {
PanelLayer LayerOf(const Platform::Transform& t) {
    const auto* tag = t.gameObject().GetComponent<PanelLayerTag>();
    return tag ? tag->layer : PanelLayer::Hud;
}
}  // namespace

void PutInLayer(Platform::GameObject& panel, PanelLayer layer) {
    auto* tag = panel.GetComponent<PanelLayerTag>();
    if (!tag) tag = panel.AddComponent<PanelLayerTag>();
    tag->layer = layer;
    Platform::Transform& t = panel.transform();
    Platform::Transform* parent = t.parent();
    if (!parent) return;
    // The index among the other siblings: after the last one that is not above this layer.
    int index = 0, seen = 0;
    for (Platform::Transform* s : parent->children()) {
        if (s == &t) continue;
        ++seen;
        if (LayerOf(*s) <= layer) index = seen;
    }
    t.SetSiblingIndex(index);
}

}  // namespace Racer::Scenes
