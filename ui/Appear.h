#pragma once
// The entrance of a panel or a button: enabling the element springs it out of its hidden
// pose (grown from nothing, or slid in from beyond the left edge), disabling it snaps it back
// there. A small random delay keeps elements enabled together from moving in step.
//
// FromRight, FromUp and FromDown have no motion: enabling such an element only stops what
// was running and disabling it changes nothing.
#include <cstdint>

#include "platform/math/Types.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/RectTransform.h"

namespace Racer {

class Appear : public Platform::Behaviour {
public:
    enum class Type : std::int32_t { Expand = 0, FromLeft = 1, FromRight = 2, FromUp = 3, FromDown = 4 };

    static constexpr float expandTime = 0.3f;
    static constexpr float slideTime = 0.36f;
    static constexpr float elasticity = 1.5f;

    Type type = Type::Expand;
    Platform::Ref<Platform::UI::RectTransform> t;
    // Where the element rests when shown: its anchored position on creation.
    Platform::Vector2 targetPos{0, 0};

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Stop();
    void Hide();
};

}  // namespace Racer
