#pragma once
// The dialogs and pages open on screen, the topmost last: what the back key (Escape, a
// browser's or a phone's back) closes, and what tells the adverts that the player is in the
// middle of a decision. A dialog opens itself here when it appears and closes itself when it
// goes; one whose owner is destroyed (a scene change) goes by itself, and one whose object is
// inactive counts as closed. Per world.
#include <functional>

#include "platform/runtime/Object.h"

namespace Racer::Dialogs {

using Action = std::function<void()>;

// `owner` is on screen; `back` closes it (none: the back key passes over it, for a step the
// player has to take). Opening an open owner again moves it to the top with the new action.
void Open(const Platform::Object& owner, Action back = {});
void Close(const Platform::Object& owner);
bool IsOpen(const Platform::Object& owner);
// Any dialog or page is open.
bool AnyOpen();
// Runs the back action of the topmost dialog that has one; false when none has.
bool Back();

}  // namespace Racer::Dialogs
