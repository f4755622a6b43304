#pragma once
// What the auto-tap reward needs of the idle car's driver: one tap. `automatic` is true for the
// reward's own taps, which give the boost and the income of a tap but no buzz and no tutorial
// count. The workshop's driver implements it; the reward finds it in the scene when it
// activates.
namespace Racer {

class TapDriver {
public:
    virtual ~TapDriver() = default;
    virtual void OnTap(bool automatic) = 0;
};

}  // namespace Racer
