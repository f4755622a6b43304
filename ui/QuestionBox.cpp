/*
 * The box's active flag is the asking state: Ask raises it and registers with Dialogs, and Answer,
 * also the back action, lowers it.
 */
#include "ui/QuestionBox.h"

#include "ui/Dialogs.h"

namespace Racer {

void QuestionBox::Awake() {
    if (auto* b = box.get()) b->SetActive(false);
}

void QuestionBox::OnDestroy() {
    Dialogs::Close(*this);
}

void QuestionBox::RequiredReferences(Platform::ReferenceCheck& check) const {
    check.Require("box", box);
    check.Require("question", question);
}

void QuestionBox::Ask(const std::string& text, std::function<void()> yes, std::function<void()> no) {
    onYes_ = std::move(yes);
    onNo_ = std::move(no);
    if (auto* q = question.get()) q->text = text;
    if (auto* b = box.get()) b->SetActive(true);
    Dialogs::Open(*this, [this] { Answer(false); });
}

void QuestionBox::Answer(bool yes) {
    // A second answer to the same question does nothing, so its action runs at most once.
    if (!asking()) return;
    // Taken out before the box closes and run last, so an action may call Ask again without its
    // new callbacks being cleared.
    auto action = yes ? std::move(onYes_) : std::move(onNo_);
    onYes_ = onNo_ = nullptr;
    if (auto* b = box.get()) b->SetActive(false);
    Dialogs::Close(*this);
    if (action) action();
}

bool QuestionBox::asking() const {
    const Platform::GameObject* b = box.get();
    return b && b->activeSelf();
}

}  // namespace Racer
