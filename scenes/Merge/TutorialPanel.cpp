#include "scenes/Merge/TutorialPanel.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/Outline.h"
#include "scenes/Merge/PanelKit.h"
#include "tutorial/TutorialScreen.h"
#include "tutorial/TutorialStep.h"

namespace Racer::Scenes {

using namespace Platform;
using namespace Platform::UI;
using namespace PanelKit;

namespace {
struct StepText {
    const char* text;
    Vector2 TutorialTargets::*target;
};
}  // namespace

TutorialScreen* BuildTutorialPanel(Transform& canvas, const TutorialTargets& at) {
    GameObject* root = GameObject::Create("Tutorial", &canvas);
    RectTransform* rt = Place(root, {0, 0}, {0, 0}, {0, 0});
    rt->SetAnchors({0, 0}, {1, 1});
    GameObject* phases = GameObject::Create("Phases", &root->transform());
    RectTransform* prt = Place(phases, {0, 0}, {0, 0}, {0, 0});
    prt->SetAnchors({0, 0}, {1, 1});

    // Steps 0..13; the race and rewards steps carry their texts for the later chapters.
    const StepText steps[] = {
        {"Buy your first part!", &TutorialTargets::buy},
        {"Drag the blueprint onto your car", &TutorialTargets::firstCell},
        {"Tap the screen to speed up!", &TutorialTargets::car},
        {"Upgrade your income", &TutorialTargets::income},
        {"Buy another part", &TutorialTargets::buy},
        {"And one more", &TutorialTargets::buy},
        {"Drop one blueprint on the other to merge them", &TutorialTargets::secondCell},
        {"Bring every part to tier 3", &TutorialTargets::car},
        {"Find an opponent", &TutorialTargets::race},
        {"Race!", &TutorialTargets::race},
        {"", &TutorialTargets::race},
        {"Rewards are on their way", &TutorialTargets::race},
        {"Take the double income", &TutorialTargets::race},
        {"", &TutorialTargets::race},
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
        const Vector2 target = at.*(s.target);
        GameObject* anchor = GameObject::Create("Hand Anchor", &panel->transform());
        Place(anchor, {0, 0}, target + Vector2(40, -70), {150, 150});
        panel->AddComponent<TutorialStep>()->SetHand();
    }
    Image* hand = AddImage(root->transform(), "Hand", "hand", Color::white(), {0, 0}, at.buy, {150, 150});
    auto* screen = root->AddComponent<TutorialScreen>();
    screen->phaseContainer = phases;
    screen->hand = hand;
    return screen;
}

}  // namespace Racer::Scenes
