#include "scenes/Services/MediationDebugButton.h"

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/RectTransform.h"
#include "scenes/Services/ServicesWidgets.h"
#include "services/MediationDebugging.h"
#include "tools/DebugElement.h"

namespace Racer {

namespace Scenes::Services {

using namespace Platform;
using namespace Platform::UI;

TapButton* BuildMediationDebugButton(Transform& canvas) {
    // In the title row's right-hand corner, clear of the title.
    TapButton* button =
        AddButton(canvas, kMediationDebugCaption, Color(0.55f, 0.35f, 0.85f, 1), {-110, -70}, {180, 76}, 30);
    button->GetComponent<RectTransform>()->SetAnchors({1, 1}, {1, 1});
    GameObject& go = button->gameObject();
    // A release build destroys the button as it wakes, before a finger can reach it.
    go.AddComponent<DebugElement>();
    Ref<MediationDebugging> debugging = go.AddComponent<MediationDebugging>();
    button->OnButtonPress.Wire([debugging] {
        if (debugging) debugging->ShowMediationDebugger();
    });
    return button;
}

}  // namespace Scenes::Services

}  // namespace Racer
