#include "tutorial/TutorialStep.h"

#include "platform/runtime/GameObject.h"
#include "tutorial/Tutorial.h"
#include "ui/Dialogs.h"
#include "ui/TouchMovement.h"
#include "ui/TouchSink.h"

namespace Racer {

void TutorialStep::ActivateIf(bool cond) {
    if (!canvas) canvas = GetComponent<Platform::UI::Canvas>();
    if (auto* c = canvas.get()) c->SetEnabled(cond);
    // A step on screen is a decision in progress; the back key has nothing to close in it.
    // A finished tutorial's last panel asks nothing of the player.
    if (cond && !Tutorial::Completed())
        Dialogs::Open(*this);
    else
        Dialogs::Close(*this);
    for (TouchSink* s : gameObject().GetComponentsInChildren<TouchSink>(true)) s->SetEnabled(cond);
    for (TouchMovement* m : gameObject().GetComponentsInChildren<TouchMovement>(true)) m->SetEnabled(cond);
}

void TutorialStep::SetHand() {
    const int n = transform().childCount();
    if (n == 0) return;
    _handAnchor = transform().GetChild(n - 1)->gameObject().GetComponent<Platform::UI::RectTransform>();
}

}  // namespace Racer
