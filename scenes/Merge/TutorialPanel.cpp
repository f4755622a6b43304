#include "scenes/Merge/TutorialPanel.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/Outline.h"
#include "scenes/Merge/PanelKit.h"
#include "tutorial/HandTarget.h"
#include "tutorial/TutorialScreen.h"
#include "tutorial/TutorialStep.h"

namespace Racer::Scenes {

using namespace Platform;
using namespace Platform::UI;
using namespace PanelKit;

namespace {
struct StepText {
    const char* text;
    TutorialTarget TutorialTargets::*target;  // none: the hand hides
    TutorialStep::Chapter chapter;
};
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
        {"Drag the blueprint onto your car", &T::firstCell, C::Basics},
        {"Tap the screen to speed up!", &T::car, C::Basics},
        {"Upgrade your income", &T::income, C::Basics},
        {"Buy another part", &T::buy, C::Basics},
        {"And one more", &T::buy, C::Basics},
        {"Drop one blueprint on the other to merge them", &T::secondCell, C::Basics},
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
            GameObject* anchor = GameObject::Create("Hand Anchor", &panel->transform());
            const TutorialTarget& t = at.*(s.target);
            if (t.control) {
                Place(anchor, {0.5f, 0.5f}, {0, 0}, {150, 150});
                auto* follow = anchor->AddComponent<HandTarget>();
                follow->control = t.control;
                follow->offset = handOffset;
            } else {
                Place(anchor, t.anchor, t.at + handOffset, {150, 150});
            }
            step->SetHand();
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
