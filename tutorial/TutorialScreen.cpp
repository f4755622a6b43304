/*
 * Shows the panel of the current tutorial step and steers the hand towards it. Awake registers
 * ShowCurrent with the tutorial before anything is drawn, then either collects the panels or, for
 * a finished tutorial, raises the events and switches the overlay off. ShowCurrent picks the panel
 * and its anchor, and Update moves the hand to that anchor frame by frame.
 */
#include "tutorial/TutorialScreen.h"

#include <algorithm>

#include "platform/runtime/Application.h"
#include "platform/runtime/World.h"
#include "tutorial/HandTarget.h"
#include "tutorial/Tutorial.h"

namespace Racer {

void TutorialScreen::Awake() {
    if (!enabled()) return;
    // The tutorial tells its screen when to show a step through OnShowCurrent.
    const Platform::Ref<TutorialScreen> self(this);
    // The callback goes through a Ref because the tutorial can outlive this screen.
    if (!Tutorial::Register(*this, [self] {
            if (TutorialScreen* s = self.get()) s->ShowCurrent();
        }))
        return;
    if (!Tutorial::Completed()) {
        Generate();
    } else {
        InvokeEvents();
        gameObject().SetActive(false);
    }
}

void TutorialScreen::Generate() {
    steps.clear();
    Platform::GameObject* container = phaseContainer.get();
    if (container && container->activeInHierarchy()) {
        // A panel's place in this list is its step number, so the panels must be found in the
        // order of the lessons.
        for (TutorialStep* s : container->GetComponentsInChildren<TutorialStep>(true)) steps.emplace_back(s);
        ShowCurrent();
    }
}

void TutorialScreen::ShowCurrent() {
    SetEnabled(true);
    if (auto* h = hand.get()) h->SetEnabled(true);
    const int current = Tutorial::Step;
    for (size_t i = 0; i < steps.size(); ++i) {
        TutorialStep* s = steps[i].get();
        if (!s) continue;
        const bool now = static_cast<int>(i) == current;
        s->ActivateIf(now);
        // A panel without an anchor clears the old one, and Update then hides the hand.
        if (now) handAnchor = s->handAnchor();
    }
    // Raised on each refresh past step 6, not just once, so listeners must tolerate repeats.
    if (Tutorial::Introduced()) OnAfterIntroduction.Invoke();
    if (Tutorial::Completed()) Stop();
}

void TutorialScreen::InvokeEvents() {
    if (Tutorial::Introduced()) OnAfterIntroduction.Invoke();
    if (Tutorial::Completed()) Stop();
}

void TutorialScreen::Stop() {
    if (!Platform::Application::isPlaying()) return;
    OnCompletion.Invoke();
    if (auto* c = phaseContainer.get()) c->SetActive(false);
    if (auto* h = hand.get()) h->gameObject().SetActive(false);
    SetEnabled(false);
}

void TutorialScreen::Update() {
    Platform::UI::Image* h = hand.get();
    Platform::UI::RectTransform* anchor = handAnchor.get();
    // An anchor kept on a control moves with it (the hint moving on it is its child).
    if (anchor && h)
        if (auto* target = anchor->GetComponentInParent<HandTarget>()) target->Follow();
    if (anchor && h) {
        Platform::Transform& ht = h->transform();
        const Platform::Transform& at = anchor->transform();
        // Read after Follow, so the hand heads for where the control is now.
        const Platform::Vector3 from = h->rectTransform().position();
        const Platform::Vector3 to = anchor->position();
        const Platform::Vector3 d = to - from;
        // The hand covers a share of the remaining way per Update. The squared distance is capped
        // at 4, so `k` runs from 1 to 1.4 and the share from 0.35 close by down to about 0.28 far
        // off.
        const float d2 = std::clamp(d.x * d.x + d.y * d.y + d.z * d.z, 0.0f, 4.0f);
        const float k = d2 / 10 + 1;
        const float a = std::clamp(0.25f / k + 0.1f, 0.0f, 1.0f);
        ht.SetPosition(from + d * a);
        ht.localScale = at.localScale;
        ht.SetRotation(Platform::Math3D::Slerp(ht.rotation(), at.rotation(), 0.15f));
    } else if (h) {
        h->SetEnabled(false);
    }
}

void TutorialScreen::BuyingPermit(Condition& c) {
    if (Tutorial* t = Tutorial::instance()) t->BuyingPermit(c);
}
void TutorialScreen::IncomePermit(Condition& c) {
    if (Tutorial* t = Tutorial::instance()) t->IncomePermit(c);
}
void TutorialScreen::RacePermit(Condition& c) {
    if (Tutorial* t = Tutorial::instance()) t->RacePermit(c);
}

}  // namespace Racer
