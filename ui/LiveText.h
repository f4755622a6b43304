#pragma once
// A text that shows what its source says, asked every frame it is drawn (the source is cheap:
// a look at the game's state); no source leaves the text as it is.
#include <functional>
#include <string>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/Text.h"

namespace Racer {

class LiveText : public Platform::Behaviour {
public:
    Platform::Ref<Platform::UI::Text> text;
    std::function<std::string()> source;

    void Update() override;
};

}  // namespace Racer
