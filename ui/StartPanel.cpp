/*
 * Hides the panel by deactivating its whole game object.
 */
#include "ui/StartPanel.h"

#include "platform/runtime/GameObject.h"

namespace Racer {

void StartPanel::Hide() {
    gameObject().SetActive(false);
}

}  // namespace Racer
