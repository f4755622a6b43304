#pragma once
// The screen overlay of the recycler: a tinted area with its name, or with the sale price while
// a blueprint is held. The icon stays hidden (kept for the scenes' data).
#include <string>

#include "platform/math/Types.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/ReferenceCheck.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Racer {

class RecycleZone : public Platform::Behaviour {
public:
    Platform::Ref<Platform::UI::Image> overlay;
    Platform::Ref<Platform::UI::Image> icon;
    Platform::Ref<Platform::UI::Text> label;

    void RequiredReferences(Platform::ReferenceCheck& check) const override {
        check.Require("overlay", overlay);
        check.Require("label", label);
    }

    Platform::Color tint() const;
    void SetTint(const Platform::Color& c);
    std::string text() const;
    void SetText(const std::string& t);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Racer
