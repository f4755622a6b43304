#pragma once
// Opens the advert SDK's own debugging screen; the scene binds it to a control.
#include "platform/runtime/Behaviour.h"

namespace Racer {

class MediationDebugging : public Platform::Behaviour {
public:
    void ShowMediationDebugger();
};

}  // namespace Racer
