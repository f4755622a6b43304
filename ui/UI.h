#pragma once
// The root of a scene's screen interface. The first one enabled becomes `root`, through which
// other components reach the panel (the joystick places itself in its space); a second one in
// the same scene removes itself.
//
// Overlay panels draw in screen space and need no camera, so `canvas` is not given one.
// `end` is the end-of-race panel's object, hidden by deactivating it.
#include <string>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/Progress.h"
#include "ui/StartPanel.h"

namespace Racer {

class UI : public Platform::Behaviour {
public:
    // The current world's root (per world, so a world on another thread has its own).
    static UI* root();

    Platform::Ref<Platform::UI::Text> levelLabel;
    Platform::Ref<Progress> progress;
    Platform::Ref<Platform::UI::RectTransform> rectTransform;
    Platform::Ref<Platform::GameObject> end;
    Platform::Ref<StartPanel> start;
    bool showButton = true;
    bool showLevel = true;
    Platform::Ref<Platform::UI::Canvas> canvas;

    // The level label reads "ROUND " and the number.
    void SetLevel(int value);
    // The panel's scale factor (1 without a panel).
    float scaleFactor();

    void OnEnable() override;

private:
    struct Root {
        Platform::Ref<UI> ui;
    };
    // This object's world's root.
    Platform::Ref<UI>& _root();
};

}  // namespace Racer
