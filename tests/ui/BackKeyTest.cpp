// The back key (Escape; a phone's back arrives as the same key) closes whatever is open on top,
// one thing per press, and with nothing open does the scene's own thing (the race's question).
#include <functional>
#include <string>
#include <vector>

#include "economy/PassiveIncomePopup.h"
#include "platform/input/InputScript.h"
#include "platform/ui/Text.h"
#include "services/Consent.h"
#include "services/RateManager.h"
#include "tests/ui/UiFixture.h"
#include "tutorial/Tutorial.h"
#include "ui/BackKey.h"
#include "ui/Dialogs.h"
#include "ui/QuestionBox.h"
#include "ui/SettingsPanel.h"
#include "ui/TouchSink.h"

namespace {

using Platform::GameObject;
using Platform::KeyCode;

// Each test starts with a BackKey on the root and a tutorial that is past its opening steps, then
// sends real key events and looks at which dialog has closed.
class BackKeyTest : public UiFixture {
protected:
    void SetUp() override {
        // The base set-up goes first, since the world and root used below come from it.
        UiFixture::SetUp();
        // Past the introduction: the offline popup may open.
        world.CreateObject("Tutorial")->AddComponent<Tutorial>()->SetStep(Tutorial::Lesson::ImproveCar);
        back = root->AddComponent<BackKey>();
        Step();
    }
    // The key goes down in one scripted frame and up in the next, and two frames are stepped to
    // play both, so one call is one full press.
    void Press(KeyCode key = KeyCode::Escape) {
        Play(Platform::InputScript().KeyDown(next(), key).KeyUp(next() + 1, key));
        Step(2);
    }
    SettingsPanel* Settings() {
        GameObject* go = Element("Settings", {0, 0}, {1080, 1920});
        auto* s = go->AddComponent<SettingsPanel>();
        s->page = Element("Page", {0, 0}, {1080, 1920}, go);
        s->confirm = Element("Confirm", {0, 0}, {780, 420}, go);
        s->question = Element("Question", {0, 0}, {700, 200}, s->confirm.get())->AddComponent<Platform::UI::Text>();
        s->message = Element("Message", {0, 0}, {700, 80}, s->page.get())->AddComponent<Platform::UI::Text>();
        // One frame runs after the page, box and texts are assigned, so the panel starts with its
        // parts in place.
        Step();
        return s;
    }

    BackKey* back = nullptr;
};

}  // namespace

TEST_F(BackKeyTest, EscapeClosesEachDialog) {
    struct Case {
        const char* what;
        // Calling this opens the dialog and hands back a second function that asks it whether it
        // is still open. The dialogs name that state differently, so each row wraps its own check.
        std::function<std::function<bool()>()> open;  // opens it; says whether it is still open
    };
    const std::vector<Case> cases = {
        {"the settings page",
         [this] {
             SettingsPanel* s = Settings();
             s->Open();
             return std::function<bool()>([s] { return s->isOpen(); });
         }},
        {"the offline income popup",
         [this] {
             GameObject* go = Element("Offline", {0, 0}, {1080, 1920});
             auto* p = go->AddComponent<PassiveIncomePopup>();
             p->sink = go->AddComponent<TouchSink>();
             Step();
             p->Show(120);
             return std::function<bool()>([p] { return p->isOpen(); });
         }},
        {"the rating popup",
         [this] {
             auto* r = Element("Rate", {0, 0}, {1080, 1920})->AddComponent<RateManager>();
             Step();
             r->Show();
             return std::function<bool()>([r] { return r->showing(); });
         }},
        {"a question",
         [this] {
             GameObject* go = Element("Quit", {0, 0}, {1080, 1920});
             auto* q = go->AddComponent<QuestionBox>();
             q->box = Element("Box", {0, 0}, {780, 420}, go);
             q->question = Element("Text", {0, 0}, {700, 200}, q->box.get())->AddComponent<Platform::UI::Text>();
             Step();
             // The back key has to drop the question without running its answer, so reaching this
             // callback fails the test.
             q->Ask("Quit?", [] { ADD_FAILURE() << "the back key answered yes"; });
             return std::function<bool()>([q] { return q->asking(); });
         }},
        {"the consent dialog",
         [this] {
             auto* c = Element("Consent", {0, 0}, {10, 10})->AddComponent<Consent>();
             Step();
             c->HandleGdpr([](bool) {});
             return std::function<bool()>([c] { return c->dialogShown(); });
         }},
    };
    // The dialogs are opened one after another in the same world. Each has to be gone from Dialogs
    // before the next row, or AnyOpen would be true on account of the wrong one.
    for (const Case& c : cases) {
        const auto isOpen = c.open();
        Step();
        ASSERT_TRUE(isOpen()) << c.what;
        EXPECT_TRUE(Dialogs::AnyOpen()) << c.what << " is not known to be open";
        Press();
        // The extra frames leave room for a dialog whose closing takes more than the press itself.
        Step(30);
        EXPECT_FALSE(isOpen()) << c.what << " stayed open";
        EXPECT_FALSE(Dialogs::AnyOpen()) << c.what;
    }
    // Declining is what closing the privacy question means.
    EXPECT_TRUE(Consent::ConsentRecorded());
    // Two separate facts are checked: an answer was kept, and that answer is no.
    EXPECT_FALSE(Consent::HasConsent());
}

TEST_F(BackKeyTest, OnePressClosesTheTopmostOnlyAndNothingOpenRunsTheFallback) {
    SettingsPanel* s = Settings();
    int fallbacks = 0;
    back->fallback = [&] { ++fallbacks; };
    s->Open();
    bool yes = false;
    // The question lies on top of the open page, so the first press takes only the question,
    // without its yes, and the second takes the page.
    s->Ask("Start over?", [&] { yes = true; });
    Press();
    EXPECT_FALSE(s->asking());
    EXPECT_TRUE(s->isOpen()) << "one press closed two things";
    EXPECT_FALSE(yes);
    Press();
    EXPECT_FALSE(s->isOpen());
    // A press that closed something must not also run the fallback. The count stays 0 for two
    // presses, becomes 1 on the third with nothing open, and 2 on the fourth.
    EXPECT_EQ(fallbacks, 0);
    Press();
    EXPECT_EQ(fallbacks, 1);
    // A step the player has to take is open but not closable: the press goes past it.
    GameObject* step = Element("Step", {0, 0}, {10, 10});
    // Registered with the object alone and no way to close it, so the step counts as open while
    // the key finds nothing there to close.
    Dialogs::Open(*step);
    Press();
    EXPECT_EQ(fallbacks, 2);
    EXPECT_TRUE(Dialogs::IsOpen(*step));
}

TEST_F(BackKeyTest, EnterAcceptsTheConsentDialog) {
    auto* c = Element("Consent", {0, 0}, {10, 10})->AddComponent<Consent>();
    Step();
    bool answer = false;
    // Counted apart from the value, so a press that answered twice would show.
    int answers = 0;
    c->HandleGdpr([&](bool yes) {
        answer = yes;
        ++answers;
    });
    Step();
    // Return goes through the same press as Escape but must give the opposite answer: a recorded
    // yes where Escape leaves a no.
    Press(KeyCode::Return);
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(answer);
    EXPECT_FALSE(c->dialogShown());
    EXPECT_TRUE(Consent::HasConsent());
}
