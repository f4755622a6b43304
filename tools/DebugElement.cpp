/*
 * Awake turns the version name into a verdict for Retain; the search is case-sensitive, so
 * "1.0-debug" keeps the object and "1.0-Debug" loses it.
 */
#include "tools/DebugElement.h"

#include "platform/runtime/GameObject.h"
#include "platform/runtime/World.h"

namespace Racer {

bool DebugElement::KeepsElements(std::string_view versionName) {
    return versionName.find("debug") != std::string_view::npos;
}

void DebugElement::Retain(bool ret) {
    if (ret) {
        SetEnabled(true);
        return;
    }
    SetEnabled(false);
    gameObject().SetActive(false);
    Platform::Destroy(&gameObject());
}

void DebugElement::Awake() {
    Retain(KeepsElements(versionName));
}

}  // namespace Racer
