#pragma once
// The panel shown before play starts: the touch gesture's line, and for a player at a keyboard
// the keys' lines as well. A desktop build shows the keys at once; elsewhere (a browser, which may
// be on a phone) they appear once a key has been pressed.
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Racer {

class StartPanel : public Platform::Behaviour {
public:
    Platform::Ref<Platform::UI::Text> message;
    Platform::Ref<Platform::UI::Image> overlay, touch;
    // The keys' lines on their plate, hidden until a keyboard is in use.
    Platform::Ref<Platform::GameObject> keys;
    // A keyboard is taken to be there (a desktop build) before any key is pressed.
    bool keyboard = false;

    bool showsKeys() const;
    void Hide();
    void Start() override { Update(); }
    void Update() override;
};

}  // namespace Racer
