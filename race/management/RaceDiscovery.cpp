/*
 * Shows and hides a waiting screen with a dimmed overlay, a message and a spinning loader, and
 * switches a guard on and off with it.
 */
#include "race/management/RaceDiscovery.h"

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Transform.h"
#include "platform/tween/Tweens.h"

namespace Racer {

void RaceDiscovery::Show() {
    gameObject().SetActive(true);
    if (overlay) {
        // Starting from clear makes a repeated Show fade in again.
        overlay->color.a = 0;
        Platform::Tweens::Fade(*overlay, 0.67f, 0.5f);
    }
    if (message) {
        // Hide deactivates the message and the loader themselves, so activating the panel alone
        // would not bring them back.
        message->gameObject().SetActive(true);
        message->color.a = 0;
        Platform::Tweens::Fade(*message, 1, 0.8f).SetDelay(0.25f).SetEase(Platform::Ease::OutElastic);
    }
    if (loader) {
        loader->gameObject().SetActive(true);
        loader->transform().localScale = {0, 0, 0};
        Platform::Tweens::Scale(loader->transform(), 1.0f, 0.8f).SetDelay(0.25f).SetEase(Platform::Ease::OutElastic);
    }
    if (guard) guard->SetEnabled(true);
}

void RaceDiscovery::Hide() {
    if (overlay) Platform::Tweens::Fade(*overlay, 0, 0.5f);
    if (message) message->gameObject().SetActive(false);
    if (loader) loader->gameObject().SetActive(false);
    if (guard) guard->SetEnabled(false);
    gameObject().SetActive(false);
}

void RaceDiscovery::Update() {
    // The angle is taken from game time, one turn a second, so the speed does not depend on the
    // frame rate.
    if (loader) loader->transform().SetLocalEulerAngles({0, 0, -Platform::Time::time() * 360});
}

}  // namespace Racer
