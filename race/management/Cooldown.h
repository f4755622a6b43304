#pragma once
// The wait between races: a badge over the race button with a minutes:seconds countdown that
// swallows touches meant for the button. Tapping it offers an advert that ends it and presses
// the race button. The time left is saved when the app goes away, and the time spent away is
// credited against it (at most 48 minutes) when the app comes back.
#include <cstdint>
#include <string>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/Text.h"
#include "ui/TapArea.h"
#include "ui/TapButton.h"
#include "ui/TouchSink.h"
#include "utility/scheduling/TimedBool.h"

namespace Racer {

class Cooldown : public Platform::Behaviour {
public:
    static constexpr const char* cooldownKey = "RaceCooldown";
    static constexpr const char* closeTimeKey = "CloseTime";
    static constexpr int maxAway = 2880;

    Platform::Ref<Platform::UI::Text> timer;
    Platform::Ref<Platform::Transform> adSticker;
    Platform::Ref<TapArea> responder;
    Platform::Ref<TouchSink> sink;
    Platform::Ref<TapButton> button;
    int duration = 60;
    Utility::Scheduling::TimedBool counter = Utility::Scheduling::For(false, 0);
    Platform::RoutineHandle checkAdReady;

    void Begin() { Begin(static_cast<float>(duration - 1)); }
    void Begin(float seconds);
    void Stop();
    void StopWithAds();
    static std::string ConvertSecondsToHhMm(float seconds);
    void PassTime(bool isFocused);

    // Seconds of cooldown left; 0 when none runs.
    float left() const;
    bool counting() const { return enabled(); }

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override { PassTime(!paused); }
    void OnApplicationQuit() override { PassTime(false); }

private:
    Platform::Routine CheckAdReady();
    bool stickerShown_ = false;
};

}  // namespace Racer
