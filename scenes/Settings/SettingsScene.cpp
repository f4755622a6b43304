/*
 * Puts together a scene of two objects: a camera that clears to a flat blue, and a canvas that
 * carries the touch components and, built beneath it, the settings page.
 */
#include "scenes/Settings/SettingsScene.h"

#include "platform/render/Camera.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "scenes/Settings/SettingsPanel.h"
#include "ui/BackKey.h"
#include "ui/MobileInput.h"
#include "ui/TouchProvider.h"
#include "scenes/Column.h"

namespace Racer::Scenes {

using namespace Platform;

void BuildSettings() {
    GameObject* cam = GameObject::Create("Main Camera");
    auto* camera = cam->AddComponent<Camera>();
    camera->clearFlags = Camera::ClearFlags::SolidColor;
    camera->backgroundColor = Color(0.3f, 0.45f, 0.6f, 1);
    GameObject* canvasGo = GameObject::Create("Settings Canvas");
    canvasGo->AddComponent<UI::RectTransform>();
    UsePortraitColumn(*canvasGo->AddComponent<UI::Canvas>()).sortingOrder = 10;
    canvasGo->AddComponent<TouchProvider>();
    canvasGo->AddComponent<MobileInput>();
    // The canvas already has its touch components when the page is built under it, as the builder
    // expects. The default `afterLoad` is kept.
    const SettingsUi ui = BuildSettingsPanel(canvasGo->transform());
    canvasGo->AddComponent<BackKey>();
    ui.panel->startOpen = true;
}

}  // namespace Racer::Scenes
