#include "services/Consent.h"

#include <optional>

#include "platform/ads/AdSdk.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsRange.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"
#include "services/LumenAdsManager.h"
#include "ui/Dialogs.h"

namespace Racer {
namespace {

using namespace Platform;
using namespace Platform::UI;
using Widgets::AddImage;
using Widgets::AddText;

const Vector2 kCentre{0.5f, 0.5f};
// The dialog's box and buttons take the touches on them.
const Widgets::ImageStyle kBox{true, false};
const Widgets::TextStyle kPlain{Color::white(), false};
const Widgets::TextStyle kBold{Color::white(), true};

RectTransform* AddButton(Transform& parent, const char* name, const char* caption, Color face, Vector2 pos) {
    auto* img = AddImage(parent, name, "rounded", face, kCentre, pos, {380, 130}, kBox);
    AddText(img->transform(), "Label", caption, 48, kCentre, {0, 0}, {360, 110}, kBold);
    return &img->rectTransform();
}

}  // namespace

bool Consent::ConsentRecorded() {
    // Anything but a 0 or a 1 is no answer: the question is asked again.
    return Platform::PrefsRange::Int(key, 0, 1, -1) >= 0;
}

bool Consent::HasConsent() {
    return Platform::PrefsRange::Int(key, 0, 1, 0) == 1;
}

void Consent::Record(bool consent) {
    PlayerPrefs::SetInt(key, consent ? 1 : 0);
    // The answer must survive a crash right after it was given.
    PlayerPrefs::Save();
    // With no SDK installed yet the stored answer is enough: the adverts manager passes it on when
    // it sets the SDK up.
    if (Ads::AdSdk* sdk = Ads::CurrentSdk()) sdk->SetHasUserConsent(consent);
}

void Consent::Awake() {
    Singleton<Consent>::Awake();
    if (destroyPending()) return;
    // A stored answer reaches the advert SDK before any advert is asked for.
    if (ConsentRecorded())
        if (Ads::AdSdk* sdk = Ads::CurrentSdk()) sdk->SetHasUserConsent(HasConsent());
}

// With a stored answer the callback runs before this returns; otherwise it waits for Answer. A
// callback that is replaced while waiting is dropped without being called.
void Consent::HandleGdpr(std::function<void(bool)> onConfirm) {
    if (ConsentRecorded()) {
        if (onConfirm) onConfirm(HasConsent());
        return;
    }
    // A second request while the dialog is up takes over the callback.
    onConfirm_ = std::move(onConfirm);
    if (!dialog_) ShowDialog();
}

void Consent::ShowDialog() {
    auto* root = GameObject::Create("Consent Dialog");
    World::Current().DontDestroyOnLoad(*root);
    root->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    auto* backdrop = root->AddComponent<Image>();
    backdrop->color = Color(0, 0, 0, 0.7f);
    auto* box =
        AddImage(root->transform(), "Box", "rounded", Color(0.15f, 0.19f, 0.3f, 1), kCentre, {0, 0}, {940, 760}, kBox);
    Transform& b = box->transform();
    AddText(b, "Title", "Your privacy", 64, kCentre, {0, 270}, {860, 100}, kBold);
    AddText(b, "Message", text, 40, kCentre, {0, 60}, {840, 300}, kPlain);
    acceptButton_ = AddButton(b, "Accept", "Accept", Color(0.2f, 0.72f, 0.32f, 1), {200, -240});
    declineButton_ = AddButton(b, "Decline", "No, thanks", Color(0.45f, 0.45f, 0.5f, 1), {-200, -240});
    dialog_ = root;
    // Back declines, as closing a privacy question without an answer should.
    Dialogs::Open(*root, [this] { Decline(); });
}

void Consent::Update() {
    if (!dialog_) return;
    // An advert covers the dialog while it is shown: a tap then is on the advert, and must not
    // give or refuse consent through it.
    if (LumenAdsManager::showingAd()) return;
    // Enter takes the highlighted answer, Accept; Escape (the back key) declines, through the
    // dialogs' back handling.
    if (Input::GetKeyDown(KeyCode::Return)) {
        Accept();
        return;
    }
    const std::optional<Vector2> tap = Input::TapDown();
    if (!tap) return;
    if (acceptButton_ && acceptButton_->ContainsScreenPoint(*tap))
        Accept();
    else if (declineButton_ && declineButton_->ContainsScreenPoint(*tap))
        Decline();
}

void Consent::Answer(bool consent) {
    Record(consent);
    CloseDialog();
    // The callback is moved out and the member cleared before the call, so it runs with the answer
    // stored and the dialog closed, and may itself call HandleGdpr.
    auto done = std::move(onConfirm_);
    onConfirm_ = nullptr;
    if (done) done(consent);
}

void Consent::CloseDialog() {
    if (GameObject* go = dialog_.get()) Destroy(go);
    // Dropping the references here makes dialogShown() false at once. With no dialog up, the whole
    // method does nothing.
    dialog_.reset();
    acceptButton_.reset();
    declineButton_.reset();
}

void Consent::OnDestroy() {
    CloseDialog();
}

}  // namespace Racer
