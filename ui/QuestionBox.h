#pragma once
// A yes/no question over the screen for what cannot be undone (leaving a race). While it is up
// the back key answers no, and the adverts know a decision is open.
#include <functional>
#include <string>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/ReferenceCheck.h"
#include "platform/ui/Text.h"

namespace Racer {

class QuestionBox : public Platform::Behaviour {
public:
    Platform::Ref<Platform::GameObject> box;  // shown while asking
    Platform::Ref<Platform::UI::Text> question;

    // Shows the question; `yes` runs on a yes, `no` (if any) on a no.
    void Ask(const std::string& text, std::function<void()> yes, std::function<void()> no = {});
    void Answer(bool yes);
    bool asking() const;

    void Awake() override;
    void OnDestroy() override;
    void RequiredReferences(Platform::ReferenceCheck& check) const override;

private:
    std::function<void()> onYes_, onNo_;
};

}  // namespace Racer
