/*
 * Ties a tap button to a stepped setting: a press advances the position, then UpdateButton gives
 * the button that position's tint and text.
 */
#include "ui/ToggleButton.h"

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"

namespace Racer {

void ToggleButton::Awake() {
    // Restores the stored index, which UpdateButton reads below.
    Toggleable::Awake();
    // The button may outlive this component (it may sit on another object).
    if (auto* b = button.get())
        b->OnButtonPress.AddListener([self = Platform::Ref<ToggleButton>(this)] {
            if (ToggleButton* t = self.get()) t->Toggle();
        });
    UpdateButton();
}

void ToggleButton::Toggle() {
    Toggleable::Toggle();
    UpdateButton();
}

void ToggleButton::UpdateButton() {
    TapButton* b = button.get();
    if (!b) return;
    // The index wraps by `count`, not by the number of themes: with count 3 and two themes,
    // position 2 is logged and the button keeps its previous look.
    if (index < 0 || index >= static_cast<int>(themes.size())) {
        Platform::Log::Error("Toggle " + gameObject().name + " has no theme for position " + std::to_string(index),
                             this);
        return;
    }
    const ButtonTheme& theme = themes[static_cast<size_t>(index)];
    b->SetTint(theme.tint);
    b->SetText(theme.text);
}

}  // namespace Racer
