#pragma once
// The start lights: three lamps, a burst of rays behind the lit one and a word under them.
#include <functional>

#include "platform/math/Types.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Racer {

class Lights : public Platform::Behaviour {
public:
    using Action = std::function<void()>;

    Platform::Color red{1, 0.2f, 0.15f, 1}, yellow{1, 0.85f, 0.1f, 1}, green{0.2f, 1, 0.3f, 1},
        off{0.2f, 0.2f, 0.22f, 1};
    Platform::Ref<Platform::UI::Image> redLight, yellowLight, greenLight;
    Platform::Ref<Platform::UI::Image> rays;
    Platform::Ref<Platform::UI::Text> label;

    void Red() { Set(3)(); }
    void Yellow() { Set(2)(); }
    void Green() { Set(1)(); }
    void Off() { Set(0)(); }
    // The action for lamp state i: 0 off, 1 green, 2 yellow, 3 red; any other does nothing.
    Action Set(int i);

private:
    void Light(Platform::UI::Image* lit, const Platform::Color& color, const char* word);
};

}  // namespace Racer
