#include "scenes/Main/ScreenCover.h"

#include "platform/runtime/GameObject.h"
#include "platform/ui/Image.h"
#include "scenes/Layers.h"
#include "scenes/Widgets.h"
#include "ui/FadeIn.h"

namespace Racer::Scenes {

using namespace Platform;

FadeIn* AddFadeCover(Transform& canvas) {
    // Wider than any screen: the panel keeps to a portrait column, and the world beside the
    // column is covered too.
    UI::Image* cover =
        Widgets::AddImage(canvas, "Fade Cover", nullptr, Color(0, 0, 0, 1), {0.5f, 0.5f}, {0, 0}, {4000, 4000});
    cover->preserveAspect = false;
    auto* fade = cover->gameObject().AddComponent<FadeIn>();
    fade->duration = 1;
    PutInLayer(cover->gameObject(), PanelLayer::Cover);
    return fade;
}

}  // namespace Racer::Scenes
