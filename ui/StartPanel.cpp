#include "ui/StartPanel.h"

#include "platform/runtime/GameObject.h"

void StartPanel::Hide() {
    gameObject().SetActive(false);
}
