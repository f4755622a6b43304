/*
 * Runs the level's state machine and reports each change through scene events and, at the end of a
 * level, the channel. Finish and Fail act only while playing, so a level ends once per Play.
 */
#include "world/Level.h"

#include <limits>

#include "platform/runtime/Log.h"
#include "world/Channel.h"
#include "world/Loader.h"

namespace Racer {

Platform::Ref<Level> Level::current;

void Level::Awake() {
    current = this;
    number = Loader::Level();
    Channel::Reset();
}

void Level::Start() {
    if (state == GameState::Started) OnStart.Invoke();
}

void Level::Play() {
    state = GameState::Playing;
    Platform::Log::Info("Playing...");
    OnPlay.Invoke();
}

void Level::Finish() {
    if (state != GameState::Playing) return;
    // Set before the event fires, so a listener calling Finish or Fail again returns at the guard.
    state = GameState::Finished;
    OnFinish.Invoke();
    // The last int level stays where it is rather than wrapping round to negative.
    Loader::Next(number < std::numeric_limits<int>::max() ? number + 1 : number);
    Channel::Broadcast("Level.Finished", nullptr);
    Platform::Log::Info("FINISHED");
}

void Level::Fail() {
    if (state != GameState::Playing) return;
    state = GameState::Failed;
    OnFail.Invoke();
    // The same number is stored, so the failed level is played again.
    Loader::Next(number);
    Channel::Broadcast("Level.Failed", nullptr);
    Platform::Log::Info("FAILED");
}

void Level::Reload() {
    Loader::Reload();
}

}  // namespace Racer
