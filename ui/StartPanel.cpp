/*
 * Matches the keys' object to whether a keyboard counts as present, rechecked on each Update and
 * switched only when the two differ.
 */
#include "ui/StartPanel.h"

#include "platform/input/Input.h"
#include "platform/runtime/GameObject.h"

namespace Racer {

bool StartPanel::showsKeys() const {
    return keyboard || Platform::Input::keyboardSeen();
}

void StartPanel::Update() {
    Platform::GameObject* k = keys.get();
    if (k && k->activeSelf() != showsKeys()) k->SetActive(showsKeys());
}

void StartPanel::Hide() {
    gameObject().SetActive(false);
}

}  // namespace Racer
