#pragma once
// The outcome of the current level: started, playing, failed or finished.
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Ref.h"

namespace Racer {

class Level : public Platform::Behaviour {
public:
    enum class GameState { Started = 0, Playing = 1, Failed = 2, Finished = 3 };

    static Platform::Ref<Level> current;
    GameState state = GameState::Started;
    int number = 1;
    Platform::Event<> OnStart, OnPlay, OnFinish, OnFail;  // wired in the scene

    bool isPlaying() const { return state == GameState::Playing; }
    bool isFinished() const { return state == GameState::Finished; }
    operator int() const { return number; }

    void Play();
    void Finish();
    void Fail();
    void Reload();

    void Awake() override;
    void Start() override;
};

}  // namespace Racer
