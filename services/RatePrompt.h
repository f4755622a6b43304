#pragma once
// What the race selection needs of the rating prompt: an offer after a won race. The offer
// itself applies the prompt's rules (tutorial, answer so far, the waiting period), so the caller
// only says when. The workshop's RateManager implements it.
#include "platform/runtime/Behaviour.h"

namespace Racer {

class RatePrompt : public Platform::Behaviour {
public:
    virtual void DisplayPopup() = 0;
};

}  // namespace Racer
