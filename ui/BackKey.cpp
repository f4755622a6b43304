/*
 * Gives an Escape press to the open dialogs first and runs `fallback` only when Dialogs::Back
 * reports false.
 */
#include "ui/BackKey.h"

#include "platform/input/Input.h"
#include "ui/Dialogs.h"

namespace Racer {

bool BackKey::Press() {
    if (Dialogs::Back()) return true;
    if (!fallback) return false;
    fallback();
    return true;
}

void BackKey::Update() {
    if (Platform::Input::captured() || !Platform::Input::GetKeyDown(Platform::KeyCode::Escape)) return;
    Press();
}

}  // namespace Racer
