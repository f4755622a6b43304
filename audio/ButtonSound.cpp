/*
 * Subscribes to a button's press event while enabled and plays the chosen sound on each press.
 * Without an assigned button it uses the one on its own object; the subscribed button is
 * remembered, so OnDisable unsubscribes from that same one.
 */
#include "audio/ButtonSound.h"

#include "audio/GameAudio.h"
#include "platform/runtime/GameObject.h"

namespace Racer {

void ButtonSound::OnEnable() {
    TapButton* b = button.get();
    if (!b) b = gameObject().GetComponent<TapButton>();
    if (!b) return;
    listened_ = b;
    listener_ = b->OnButtonPress.AddListener([this] { GameAudio::Get().Play(sound); });
}

void ButtonSound::OnDisable() {
    if (TapButton* b = listened_.get()) b->OnButtonPress.RemoveListener(listener_);
    listened_ = {};
    listener_ = -1;
}

}  // namespace Racer
