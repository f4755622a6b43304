/*
 * The page object's own active flag is the open state, so isOpen and Toggle follow whatever last
 * switched the page. Page and question are each registered with Dialogs along with a callback that
 * shuts them. Ask stores an action, and the next Answer takes it out, running it only on a yes.
 */
#include "ui/SettingsPanel.h"

#include "ui/Dialogs.h"

namespace Racer {

void SettingsPanel::Awake() {
    if (auto* c = confirm.get()) c->SetActive(false);
}

void SettingsPanel::RequiredReferences(Platform::ReferenceCheck& check) const {
    check.Require("page", page);
    check.Require("confirm", confirm);
    check.Require("question", question);
    check.Require("message", message);
}

void SettingsPanel::Start() {
    if (startOpen) {
        // The page is already active here, so Open would return early; this path registers it
        // directly and OnOpen does not fire.
        if (isOpen()) Dialogs::Open(*this, [this] { Close(); });
        return;
    }
    if (auto* p = page.get()) p->SetActive(false);
}

bool SettingsPanel::isOpen() const {
    const Platform::GameObject* p = page.get();
    return p && p->activeSelf();
}

void SettingsPanel::Open() {
    Platform::GameObject* p = page.get();
    if (!p || p->activeSelf()) return;
    Say("");
    p->SetActive(true);
    Dialogs::Open(*this, [this] { Close(); });
    OnOpen.Invoke();
}

void SettingsPanel::Close() {
    Platform::GameObject* p = page.get();
    if (!p || !p->activeSelf()) return;
    // Drops a pending question as a no, so its action cannot run after the page is gone.
    Answer(false);
    p->SetActive(false);
    Dialogs::Close(*this);
    OnClose.Invoke();
}

void SettingsPanel::Toggle() {
    if (isOpen())
        Close();
    else
        Open();
}

void SettingsPanel::Ask(const std::string& text, std::function<void()> yes) {
    onYes_ = std::move(yes);
    if (auto* q = question.get()) q->text = text;
    if (auto* c = confirm.get()) {
        c->SetActive(true);
        Dialogs::Open(*c, [this] { Answer(false); });
    }
}

void SettingsPanel::Answer(bool yes) {
    // Emptied before the action runs, so an action that calls Ask again keeps its new question.
    auto action = std::move(onYes_);
    onYes_ = nullptr;
    if (auto* c = confirm.get()) {
        c->SetActive(false);
        Dialogs::Close(*c);
    }
    if (yes && action) action();
}

bool SettingsPanel::asking() const {
    const Platform::GameObject* c = confirm.get();
    return c && c->activeSelf();
}

void SettingsPanel::Say(const std::string& text) {
    if (auto* m = message.get()) m->text = text;
}

}  // namespace Racer
