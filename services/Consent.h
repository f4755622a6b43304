#pragma once
// The user's consent to personalised adverts and analytics. The answer is kept under "cons"
// (1 yes, 0 no) and written at once. Until the user has said yes nothing leaves the device:
// analytics are only recorded locally and no advert revenue is posted.
//
// HandleGdpr shows the consent dialog (a short text and two buttons) over everything else and
// calls back with the answer; with an answer already recorded it calls back at once.
#include <functional>

#include "platform/runtime/Ref.h"
#include "utility/scheduling/Singleton.h"

namespace Platform {
class GameObject;
}
namespace Platform::UI {
class RectTransform;
}

namespace Racer {

class Consent : public Utility::Singleton<Consent> {
public:
    static constexpr const char* key = "cons";
    static constexpr const char* text =
        "We show adverts and count how the game is played to keep it free. May we use your data "
        "to choose adverts and improve the game?";

    // An answer is recorded.
    static bool ConsentRecorded();
    // The recorded answer is yes.
    static bool HasConsent();
    // Records the answer, writes it at once and passes it to the advert SDK.
    static void Record(bool consent);

    void HandleGdpr(std::function<void(bool)> onConfirm);
    bool dialogShown() const { return static_cast<bool>(dialog_); }
    Platform::GameObject* dialog() const { return dialog_.get(); }
    // The dialog's yes button while it is shown, for a scripted player to tap.
    Platform::UI::RectTransform* acceptButton() const { return acceptButton_.get(); }
    // The dialog's buttons, also reached by tapping them.
    void Accept() { Answer(true); }
    void Decline() { Answer(false); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    static constexpr int sortingOrder = 900;  // over the game's panels, under a shown advert

private:
    void Answer(bool consent);
    void ShowDialog();
    void CloseDialog();
    std::function<void(bool)> onConfirm_;
    Platform::Ref<Platform::GameObject> dialog_;
    Platform::Ref<Platform::UI::RectTransform> acceptButton_, declineButton_;
};

}  // namespace Racer
