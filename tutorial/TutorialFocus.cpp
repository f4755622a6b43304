#include "tutorial/TutorialFocus.h"

#include "platform/ui/RectTransform.h"

namespace Racer {

void TutorialFocus::Update() {
    Platform::GameObject* target = lock3D.get();
    if (!target) return;
    if (!cam) cam = Platform::Camera::main();
    Platform::Camera* c = cam.get();
    if (!c) return;
    const Platform::Vector3 p = c->WorldToScreenPoint(target->transform().position());
    // Bring the panel's layout up to date first: the world position is only kept as the
    // element's place when its rectangle has been laid out, and it is turned into a local one
    // through the panel's current scale.
    if (auto* rt = GetComponent<Platform::UI::RectTransform>()) rt->UpdateLayout();
    transform().SetPosition(Platform::Vector3(p.x + offset.x, p.y + offset.y, 0));
}

}  // namespace Racer
