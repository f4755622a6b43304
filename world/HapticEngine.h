#pragma once
// Named haptic feedbacks (notification, impact, selection), each one short buzz through the
// device's vibration (a game controller's rumble on a desktop; nothing without one). The
// game's controls do not use them yet; they are here for the interface to pick from.
namespace Racer {

class HapticEngine {
public:
    struct Pulse {
        int durationMs;
        int amplitude;  // on the vibrator's 1..255 scale
    };

    static constexpr Pulse notificationError{60, 255};
    static constexpr Pulse notificationSuccess{30, 140};
    static constexpr Pulse notificationWarning{45, 200};
    static constexpr Pulse impactLight{15, 70};
    static constexpr Pulse impactMedium{25, 150};
    static constexpr Pulse impactHeavy{40, 255};
    static constexpr Pulse impactSoft{30, 90};
    static constexpr Pulse impactRigid{12, 230};
    static constexpr Pulse selection{8, 60};

    static void NotificationFeedbackError() { Play(notificationError); }
    static void NotificationFeedbackSuccess() { Play(notificationSuccess); }
    static void NotificationFeedbackWarning() { Play(notificationWarning); }
    static void ImpactFeedbackLight() { Play(impactLight); }
    static void ImpactFeedbackMedium() { Play(impactMedium); }
    static void ImpactFeedbackHeavy() { Play(impactHeavy); }
    static void ImpactFeedbackSoft() { Play(impactSoft); }
    static void ImpactFeedbackRigid() { Play(impactRigid); }
    static void SelectionFeedback() { Play(selection); }

private:
    static void Play(const Pulse& p);
};

}  // namespace Racer
