#pragma once
// Making and controlling tweens. Every tween made on a component (a Transform, an IColored
// that is a component) has that component as its target, for Complete/Kill by target, and dies
// silently when it is destroyed. Generic tweens (To, Punch, Shake on accessors) have no target
// unless SetTarget gives one.
//
// Tweens run in the World's animation phase (after routines, before LateUpdate), on scaled
// delta time unless SetUpdate(true). The runner attaches itself to the current World on first
// use. A tween made during a frame's Update plays that frame's delta already; one made inside
// a tween callback starts playing the next frame.
//
// Punch and shake offsets are applied from the value at the start and end exactly there. They
// run through max(2, int(vibrato x duration)) segments, each eased with the tween's ease.
#include <functional>

#include "platform/math/Types.h"
#include "platform/runtime/IColored.h"
#include "platform/runtime/Transform.h"
#include "platform/tween/Tween.h"

namespace Platform {

class World;

namespace Tweens {

// Attaches the runner to `world` (done lazily for the current World otherwise).
void Attach(World& world);

// ---- transforms. Rotations take Euler angles in degrees and turn the short way per axis.
TweenHandle Move(Transform& t, const Vector3& to, float duration);
TweenHandle MoveX(Transform& t, float to, float duration);
TweenHandle MoveY(Transform& t, float to, float duration);
TweenHandle MoveZ(Transform& t, float to, float duration);
TweenHandle LocalMove(Transform& t, const Vector3& to, float duration);
TweenHandle LocalMoveX(Transform& t, float to, float duration);
TweenHandle LocalMoveY(Transform& t, float to, float duration);
TweenHandle LocalMoveZ(Transform& t, float to, float duration);
TweenHandle Scale(Transform& t, const Vector3& to, float duration);
TweenHandle Scale(Transform& t, float to, float duration);
TweenHandle ScaleX(Transform& t, float to, float duration);
TweenHandle ScaleY(Transform& t, float to, float duration);
TweenHandle ScaleZ(Transform& t, float to, float duration);
TweenHandle Rotate(Transform& t, const Vector3& euler, float duration);
TweenHandle LocalRotate(Transform& t, const Vector3& euler, float duration);

// Decaying oscillation around the start: first out to `punch`, back by up to `elasticity` (0..1)
// of it, and so on, ending at the start. Position and rotation (Euler offsets) are local.
TweenHandle PunchPosition(Transform& t, const Vector3& punch, float duration, int vibrato = 10, float elasticity = 1);
TweenHandle PunchScale(Transform& t, const Vector3& punch, float duration, int vibrato = 10, float elasticity = 1);
TweenHandle PunchScale(Transform& t, float punch, float duration, int vibrato = 10, float elasticity = 1);
TweenHandle PunchRotation(Transform& t, const Vector3& punch, float duration, int vibrato = 10, float elasticity = 1);

// Random offsets of up to `strength` (per axis for a vector), each turned by up to `randomness`
// degrees (0..180) from the opposite of the one before, shrinking to nothing when fadeOut,
// ending at the start.
TweenHandle ShakePosition(Transform& t, float duration, const Vector3& strength, int vibrato = 10,
                          float randomness = 90, bool fadeOut = true);
TweenHandle ShakePosition(Transform& t, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                          bool fadeOut = true);
TweenHandle ShakeRotation(Transform& t, float duration, const Vector3& strength, int vibrato = 10,
                          float randomness = 90, bool fadeOut = true);
TweenHandle ShakeRotation(Transform& t, float duration, float strength = 90, int vibrato = 10, float randomness = 90,
                          bool fadeOut = true);
TweenHandle ShakeScale(Transform& t, float duration, const Vector3& strength, int vibrato = 10, float randomness = 90,
                       bool fadeOut = true);
TweenHandle ShakeScale(Transform& t, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                       bool fadeOut = true);

// `numJumps` parabolic hops, each `jumpPower` high, travelling to `end`; the tween's ease
// shapes the whole travel (x and z linear in eased time).
TweenHandle Jump(Transform& t, const Vector3& end, float jumpPower, int numJumps, float duration);
TweenHandle LocalJump(Transform& t, const Vector3& end, float jumpPower, int numJumps, float duration);

// ---- colours
// Alpha only: the other channels stay whatever they are while it runs.
TweenHandle Fade(IColored& c, float alpha, float duration);
TweenHandle Color(IColored& c, const Platform::Color& to, float duration);

// ---- anything, through a getter and a setter (anchored positions, fill amounts...)
TweenHandle To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
TweenHandle To(std::function<Vector2()> get, std::function<void(Vector2)> set, const Vector2& end, float duration);
TweenHandle To(std::function<Vector3()> get, std::function<void(Vector3)> set, const Vector3& end, float duration);
TweenHandle To(std::function<Platform::Color()> get, std::function<void(Platform::Color)> set,
               const Platform::Color& end, float duration);
TweenHandle Punch(std::function<Vector3()> get, std::function<void(Vector3)> set, const Vector3& punch, float duration,
                  int vibrato = 10, float elasticity = 1);
TweenHandle Punch(std::function<Vector2()> get, std::function<void(Vector2)> set, const Vector2& punch, float duration,
                  int vibrato = 10, float elasticity = 1);
TweenHandle Shake(std::function<Vector3()> get, std::function<void(Vector3)> set, float duration,
                  const Vector3& strength, int vibrato = 10, float randomness = 90, bool fadeOut = true);
TweenHandle Shake(std::function<Vector2()> get, std::function<void(Vector2)> set, float duration,
                  const Vector2& strength, int vibrato = 10, float randomness = 90, bool fadeOut = true);

// An empty timeline; see Sequence.
Platform::Sequence NewSequence();

// A tween that only waits (a timer with OnComplete).
TweenHandle Delay(float seconds);

// ---- by target (top-level tweens and sequences; tweens inside sequences belong to them).
// Returns how many tweens were affected.
int Complete(const Object* target, bool withCallbacks = false);
int Kill(const Object* target, bool complete = false);
bool IsTweening(const Object* target);
int KillAll(bool complete = false);
// Top-level tweens and sequences still running or waiting for their delay.
int ActiveCount();

}  // namespace Tweens
}  // namespace Platform
