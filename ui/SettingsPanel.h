#pragma once
// The settings page: opened and closed as one object over the screen, with a line for
// messages (what an export or an import did) and a yes/no question for what cannot be undone
// from the page itself (reset). What each row does is wired by the scene that builds it.
#include <functional>
#include <string>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/ReferenceCheck.h"
#include "platform/ui/Text.h"

namespace Racer {

class SettingsPanel : public Platform::Behaviour {
public:
    Platform::Ref<Platform::GameObject> page;
    Platform::Ref<Platform::GameObject> confirm;  // the question with its two buttons
    Platform::Ref<Platform::UI::Text> question;
    Platform::Ref<Platform::UI::Text> message;
    Platform::Event<> OnOpen;
    Platform::Event<> OnClose;
    // The page is built active so that what is on it wakes up with the scene (a toggle reads
    // its stored position then, and others may read the toggle before the page is ever
    // shown); it closes on Start unless this is set.
    bool startOpen = false;

    bool isOpen() const;
    void Open();
    void Close();
    void Toggle();
    // Shows the question; `yes` runs on a yes, nothing on a no.
    void Ask(const std::string& text, std::function<void()> yes);
    void Answer(bool yes);
    bool asking() const;
    void Say(const std::string& text);

    void Awake() override;
    void Start() override;
    void RequiredReferences(Platform::ReferenceCheck& check) const override;

private:
    std::function<void()> onYes_;
};

}  // namespace Racer
