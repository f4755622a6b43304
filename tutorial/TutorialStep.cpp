#include "tutorial/TutorialStep.h"

#include "platform/runtime/GameObject.h"
#include "ui/TouchMovement.h"
#include "ui/TouchSink.h"

void TutorialStep::ActivateIf(bool cond) {
    if (!canvas) canvas = GetComponent<Engine::UI::Canvas>();
    if (auto* c = canvas.get()) c->SetEnabled(cond);
    for (TouchSink* s : gameObject().GetComponentsInChildren<TouchSink>(true)) s->SetEnabled(cond);
    for (TouchMovement* m : gameObject().GetComponentsInChildren<TouchMovement>(true)) m->SetEnabled(cond);
}

void TutorialStep::SetHand() {
    const int n = transform().childCount();
    if (n == 0) return;
    _handAnchor = transform().GetChild(n - 1)->gameObject().GetComponent<Engine::UI::RectTransform>();
}
