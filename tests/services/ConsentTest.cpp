/*
 * Checks how the player's consent to adverts is asked for, stored and handed to the advert SDK.
 * The fixture installs a scripted SDK and then creates the Consent component; a test asks for an
 * answer through HandleGdpr, taps a button at its real place on the screen, and looks at the
 * callback, the prefs and the SDK. A stored answer is returned without a dialog, and one stored
 * before the component exists reaches the SDK as it starts.
 */
#include <gtest/gtest.h>

#include "platform/ads/AdSdk.h"
#include "platform/input/Input.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Screen.h"
#include "platform/runtime/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "services/Consent.h"
#include "services/LumenAdsManager.h"
#include "tests/services/ScriptedAdSdk.h"

using namespace Racer;

namespace {

// The SDK goes in before the component, which hands its answer to whichever SDK is installed. The
// sdk pointer does not own it: InstallSdk takes the object over and returns a reference.
class ConsentTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Log::SetConsole(false);
        // Taps are given in screen positions, so the layout needs a known size.
        Platform::Screen::SetSize(540, 960);
        Platform::PlayerPrefs::Use(nullptr);
        sdk = static_cast<AdsTesting::ScriptedAdSdk*>(
            &Platform::Ads::InstallSdk(std::make_unique<AdsTesting::ScriptedAdSdk>()));
        consent = Platform::GameObject::Create("Main")->AddComponent<Consent>();
    }
    // Needs a dialog on show. The layout is brought up to date first, because no frame may have
    // passed since the dialog was built and its rectangles would not be placed yet.
    Platform::Vector2 Centre(const char* button) {
        Platform::UI::Canvas::ForceUpdateCanvases();
        for (auto* t : consent->dialog()->GetComponentsInChildren<Platform::UI::RectTransform>())
            if (t->gameObject().name == button) return t->WorldBounds().center();
        ADD_FAILURE() << "no " << button;
        return {};
    }

    Platform::World world;
    AdsTesting::ScriptedAdSdk* sdk = nullptr;
    Consent* consent = nullptr;
};

TEST_F(ConsentTest, TheDialogAsksOnceAndItsAnswerIsWrittenAtOnceAndPassedOn) {
    EXPECT_FALSE(Consent::ConsentRecorded());
    // A list and not a flag, so that a callback run twice would show.
    std::vector<bool> answers;
    consent->HandleGdpr([&](bool c) { answers.push_back(c); });
    ASSERT_TRUE(consent->dialogShown());
    world.Step(0.1f);
    EXPECT_TRUE(answers.empty());  // waits for the player

    const auto accept = Centre("Accept");
    // The script counts absolute frames, so the tap is placed one past the current frame; the two
    // steps run that frame and one more.
    Platform::Input::Play(Platform::InputScript().Tap(Platform::Time::frameCount() + 1, accept.x, accept.y));
    world.Step(0.1f);
    world.Step(0.1f);
    EXPECT_EQ(answers, (std::vector<bool>{true}));
    EXPECT_FALSE(consent->dialogShown());
    EXPECT_TRUE(sdk->consent);
    EXPECT_FALSE(Platform::PlayerPrefs::store().dirty());  // flushed, not left for later
    EXPECT_EQ(Platform::PlayerPrefs::GetInt(Consent::key), 1);

    // Recorded: the next request answers at once without a dialog.
    consent->HandleGdpr([&](bool c) { answers.push_back(c); });
    EXPECT_FALSE(consent->dialogShown());
    // No step lies between the request and this check, so the callback ran inside HandleGdpr.
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
}

TEST_F(ConsentTest, DecliningKeepsEverythingLocal) {
    // Starts as true, so the false below proves that the callback ran.
    bool answer = true;
    consent->HandleGdpr([&](bool c) { answer = c; });
    const auto decline = Centre("Decline");
    Platform::Input::Play(Platform::InputScript().Tap(Platform::Time::frameCount() + 1, decline.x, decline.y));
    world.Step(0.1f);
    world.Step(0.1f);
    EXPECT_FALSE(answer);
    // Declining is an answer too: it counts as recorded, so the player is not asked again, while
    // HasConsent stays false.
    EXPECT_TRUE(Consent::ConsentRecorded());
    EXPECT_FALSE(Consent::HasConsent());
    EXPECT_FALSE(sdk->consent);
}

TEST_F(ConsentTest, ATapOnAnAdvertShownOverTheDialogAnswersNothing) {
    auto* manager = Platform::GameObject::Create("Ads")->AddComponent<LumenAdsManager>();
    // The manager needs a started SDK and a loaded advert before it can show one, so both events
    // are sent by hand.
    sdk->Initialized();
    sdk->Loaded(Platform::Ads::Format::Rewarded, manager->rewardUnitId);
    std::vector<bool> answers;
    consent->HandleGdpr([&](bool c) { answers.push_back(c); });
    // Taken while the dialog is open and used for both taps, so the only difference between them
    // is the advert on top.
    const auto accept = Centre("Accept");
    LumenAdsManager::ShowRewardedAd("cell_unlock");
    ASSERT_TRUE(manager->activeRewardedAd.has_value());
    Platform::Input::Play(Platform::InputScript().Tap(Platform::Time::frameCount() + 1, accept.x, accept.y));
    world.Step(0.1f);
    world.Step(0.1f);
    EXPECT_TRUE(answers.empty());  // the tap was on the advert above the dialog
    EXPECT_FALSE(Consent::ConsentRecorded());
    EXPECT_TRUE(consent->dialogShown());

    // Closes the advert as the SDK would; the same tap now reaches the dialog.
    sdk->rewarded.hidden.Invoke(manager->rewardUnitId, sdk->Info());
    Platform::Input::Play(Platform::InputScript().Tap(Platform::Time::frameCount() + 1, accept.x, accept.y));
    world.Step(0.1f);
    world.Step(0.1f);
    EXPECT_EQ(answers, (std::vector<bool>{true}));
}

// Stands outside the fixture, whose SetUp would create the component before an answer could be
// stored.
TEST(ConsentStartTest, AStoredAnswerReachesTheSdkWhenTheComponentStarts) {
    Platform::World w;
    Platform::PlayerPrefs::Use(nullptr);
    Platform::PlayerPrefs::SetInt(Consent::key, 1);
    auto* fresh = static_cast<AdsTesting::ScriptedAdSdk*>(
        &Platform::Ads::InstallSdk(std::make_unique<AdsTesting::ScriptedAdSdk>()));
    Platform::GameObject::Create("Main")->AddComponent<Consent>();
    // Checked without a single step, so the answer must be passed on while the component is being
    // added.
    EXPECT_TRUE(fresh->consent);
}

}  // namespace
