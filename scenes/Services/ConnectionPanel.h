#pragma once
// The connection row: the status dot, the address pinged and the status in words.
#include <string>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/Text.h"

namespace Racer {

namespace Scenes::Services {

// Says the connectivity status in words beside the dot.
class ConnectionCaption : public Platform::Behaviour {
public:
    Platform::Ref<Platform::UI::Text> label;
    std::string address;
    void Update() override;
};

void BuildConnectionPanel(Platform::Transform& canvas, const std::string& address);

}  // namespace Scenes::Services

}  // namespace Racer
