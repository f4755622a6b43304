/*
 * Accepts a press inside the hit box and fires OnTap.
 */
#include "ui/TapArea.h"

#include "platform/runtime/GameObject.h"

namespace Racer {

bool TapArea::Await(Platform::Vector2 touchPoint, TouchEvent touchEvent) {
    if (touchEvent != TouchEvent::Press || !Hits(touchPoint)) return false;
    Tap();
    return true;
}

void TapArea::Tap() {
    // Disabled before the listeners run, so a listener that enables the area again has the last
    // word.
    if (once) SetEnabled(false);
    OnTap.Invoke();
}

void TapArea::Show() {
    gameObject().SetActive(true);
}
void TapArea::Hide() {
    gameObject().SetActive(false);
}

}  // namespace Racer
