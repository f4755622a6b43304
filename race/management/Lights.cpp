/*
 * Maps a lamp state to a deferred action, so a caller can run it now or schedule it; each real
 * state ends in Light, which sets lamps, word and rays together. The actions capture this and must
 * not outlive the object.
 */
#include "race/management/Lights.h"

#include "platform/runtime/Transform.h"
#include "utility/random/Randomly.h"

namespace Racer {

Lights::Action Lights::Set(int i) {
    switch (i) {
        case 0:
            return [this] { Light(nullptr, off, ""); };
        case 1:
            return [this] { Light(greenLight.get(), green, "Go!"); };
        case 2:
            return [this] { Light(yellowLight.get(), yellow, "Set"); };
        case 3:
            return [this] { Light(redLight.get(), red, "Ready"); };
        default:
            return [] {};
    }
}

void Lights::Light(Platform::UI::Image* lit, const Platform::Color& color, const char* word) {
    for (Platform::UI::Image* lamp : {redLight.get(), yellowLight.get(), greenLight.get()})
        if (lamp) lamp->color = lamp == lit ? color : off;
    if (label) label->text = word;
    if (!rays) return;
    Platform::Transform& r = rays->transform();
    // Also taken when the wanted lamp is unset: the rays hide, though the word is still written.
    if (!lit) {
        r.localScale = {0, 0, 0};
        return;
    }
    r.SetPosition(lit->transform().position());
    rays->color = color;
    r.SetEulerAngles({0, 0, Utility::Random::Randomly::Between(0.0f, 360.0f)});
    r.localScale = {1.5f, 1.5f, 1.5f};
}

}  // namespace Racer
