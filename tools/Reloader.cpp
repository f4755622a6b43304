#include "tools/Reloader.h"

#include "platform/input/Input.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/World.h"
#include "ui/MobileInput.h"
#include "utility/scheduling/Task.h"

namespace Racer {

using Utility::Scheduling::For;
using Utility::Scheduling::TimedBool;

void Reloader::Awake() {
    justTapped = TimedBool(false);
    _taps = 0;
}

void Reloader::Update() {
    if (Platform::Input::GetKeyDown(Platform::KeyCode::Space)) Platform::World::Current().LoadScene(0);
    justTapped.OnUpdate();
    if (MobileInput::tap()) {
        // A tap on the frame the window ran out neither counts nor opens a new run: the run had
        // taps, the window is closed, so it is left alone and cleared below.
        if (justTapped) {
            ++_taps;
            justTapped = For(true, tapWindow);
        } else if (_taps == 0) {
            _taps = 1;
            justTapped = For(true, tapWindow);
        }
    }
    if (!justTapped) _taps = 0;
    if (_taps >= requiredTapCount) {
        Utility::Scheduling::Schedule(this, [] {
            Platform::World::Current().LoadScene(0);
        }).After(Platform::Time::deltaTime());
        _taps = 0;
        justTapped = TimedBool(false);
    }
}

}  // namespace Racer
