#include "scenes/Merge/TutorialPanel.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/Outline.h"
#include "scenes/Merge/PanelKit.h"
#include "tutorial/HandTarget.h"
#include "tutorial/TutorialFocus.h"
#include "tutorial/TutorialScreen.h"
#include "tutorial/TutorialStep.h"
#include "ui/TapHoldMovement.h"
#include "ui/TouchMovement.h"

namespace Racer::Scenes {

using namespace Platform;
using namespace Platform::UI;
using namespace PanelKit;

namespace {
struct StepText {
    const char* text;
    TutorialTarget TutorialTargets::*target;  // none: the hand hides
    TutorialStep::Chapter chapter;
    TutorialTarget TutorialTargets::*dropOn = nullptr;  // a drag: from the target to here
    bool press = false;                                 // the car taps: a press and a lift
};

// The panel's reference size, which measures a drag between two screen places.
const Vector2 kReference(1080, 1920);

// A tap: the finger rests on the control twice per period and lifts away from it between.
void Tap(GameObject& hint) {
    auto* m = hint.AddComponent<TouchMovement>();
    m->range = {16, -26};
    m->speed = 1.1f;
}

// A drag from where the hint rests to `by` reference pixels off, and back.
void Drag(GameObject& hint, Vector2 by) {
    auto* m = hint.AddComponent<TouchMovement>();
    m->range = by;
    m->speed = 0.45f;
}

// The car's taps: down quickly, up quickly, then a rest; away from the car while up.
void Press(GameObject& hint) {
    auto* m = hint.AddComponent<TapHoldMovement>();
    m->speed = 1.4f;
    auto up = [](float u) { return u < 0.2f ? u / 0.2f : u < 0.4f ? 1 - (u - 0.2f) / 0.2f : 0.0f; };
    m->horizontal = [up](float u) { return 16 * (1 - up(u)); };
    m->vertical = [up](float u) { return -26 * (1 - up(u)); };
}

Vector2 ScreenPlace(const TutorialTarget& t) {
    return t.at + Vector2(t.anchor.x * kReference.x, t.anchor.y * kReference.y);
}

// The step's hand anchor, kept on its target, with the hint that moves on it; returns the hint.
RectTransform* HandHint(Transform& panel, const TutorialTarget& t) {
    GameObject* anchor = GameObject::Create("Hand Anchor", &panel);
    Vector2 hintAt(0, 0);
    if (t.control) {
        Place(anchor, {0.5f, 0.5f}, {0, 0}, {150, 150});
        auto* follow = anchor->AddComponent<HandTarget>();
        follow->control = t.control;
        follow->offset = handOffset;
    } else if (t.object) {
        // Placed where the cameras show it until the marker first runs.
        Place(anchor, t.anchor, t.at, {0, 0});
        anchor->AddComponent<TutorialFocus>()->lock3D = t.object;
        hintAt = handOffset + carBodyOffset;
    } else {
        Place(anchor, t.anchor, t.at + handOffset, {150, 150});
    }
    GameObject* hint = GameObject::Create("Hand Hint", &anchor->transform());
    return Place(hint, {0.5f, 0.5f}, hintAt, {150, 150});
}
}  // namespace

TutorialTarget TutorialTarget::On(RectTransform* c) {
    const Ref<RectTransform> ref(c);
    return Found([ref] { return ref.get(); });
}

TutorialScreen* BuildTutorialPanel(Transform& canvas, const TutorialTargets& at) {
    GameObject* root = GameObject::Create("Tutorial", &canvas);
    RectTransform* rt = Place(root, {0, 0}, {0, 0}, {0, 0});
    rt->SetAnchors({0, 0}, {1, 1});
    GameObject* phases = GameObject::Create("Phases", &root->transform());
    RectTransform* prt = Place(phases, {0, 0}, {0, 0}, {0, 0});
    prt->SetAnchors({0, 0}, {1, 1});

    using C = TutorialStep::Chapter;
    using T = TutorialTargets;
    // Index = step. Step 10 is passed straight through on the way back from a race, and 13 is
    // the end: neither is ever shown for long, so they carry no text and no hand.
    const StepText steps[] = {
        {"Buy your first part!", &T::buy, C::Basics},
        {"Drag the blueprint onto your car", &T::firstCell, C::Basics, &T::car},
        {"Tap the screen to speed up!", &T::car, C::Basics, nullptr, true},
        {"Upgrade your income", &T::income, C::Basics},
        {"Buy another part", &T::buy, C::Basics},
        {"And one more", &T::buy, C::Basics},
        {"Drop one blueprint on the other to merge them", &T::secondCell, C::Basics, &T::firstCell},
        {"Bring every part to tier 3", &T::car, C::Racing},
        {"Find an opponent", &T::race, C::Racing},
        {"Race!", &T::accept, C::Racing},
        {"", nullptr, C::Racing},
        // The timed rewards' offer comes once every part is above tier 3 and an advert is ready.
        {"Bring every part to tier 4", &T::car, C::Boosters},
        {"Take the double income", &T::doubleIncome, C::Boosters},
        {"", nullptr, C::Boosters},
    };
    for (const StepText& s : steps) {
        GameObject* panel = GameObject::Create("Step", &phases->transform());
        RectTransform* r = Place(panel, {0, 0}, {0, 0}, {0, 0});
        r->SetAnchors({0, 0}, {1, 1});
        panel->AddComponent<Canvas>();
        if (*s.text) {
            Image* bubble = AddImage(panel->transform(), "Bubble", "rounded", Color(1, 1, 1, 0.92f), {0.5f, 0.5f},
                                     {150, 700}, {720, 110});
            AddText(bubble->transform(), "Text", s.text, 38, {0.5f, 0.5f}, {0, 0}, {700, 100},
                    Color(0.1f, 0.12f, 0.2f, 1));
        }
        auto* step = panel->AddComponent<TutorialStep>();
        step->_chapter = s.chapter;
        if (s.target) {
            const TutorialTarget& t = at.*(s.target);
            RectTransform* hint = HandHint(panel->transform(), t);
            if (s.dropOn)
                Drag(hint->gameObject(), ScreenPlace(at.*(s.dropOn)) - ScreenPlace(t));
            else if (s.press)
                Press(hint->gameObject());
            else
                Tap(hint->gameObject());
            step->_handAnchor = hint;
        }
    }
    // The hand starts where the first step points, so it is there from the first frame.
    Image* hand =
        AddImage(root->transform(), "Hand", "hand", Color::white(), at.buy.anchor, at.buy.at + handOffset, {150, 150});
    if (RectTransform* first = at.buy.control ? at.buy.control() : nullptr)
        HandTarget::Put(hand->rectTransform(), *first, handOffset);
    auto* screen = root->AddComponent<TutorialScreen>();
    screen->phaseContainer = phases;
    screen->hand = hand;
    return screen;
}

}  // namespace Racer::Scenes
