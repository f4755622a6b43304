/*
 * Looks up the text, shadow and outline on its own object in Awake and passes reads and writes on
 * to them. A missing part is skipped: without a text, reads give an empty string and white, and
 * writes to it are dropped.
 */
#include "ui/Label.h"

#include <typeinfo>

#include "platform/runtime/GameObject.h"
#include "utility/colors/ColorExtensions.h"

namespace Racer {

void Label::Awake() {
    _text = GetComponent<Platform::UI::Text>();
    _outline = GetComponent<Platform::UI::Outline>();
    // An Outline is a Shadow too: the shadow is the one that is not the outline.
    for (auto* s : gameObject().GetComponents<Platform::UI::Shadow>())
        if (typeid(*s) == typeid(Platform::UI::Shadow)) {
            _shadow = s;
            break;
        }
}

std::string Label::text() const {
    return _text ? _text->text : std::string();
}

void Label::SetText(const std::string& value) {
    if (auto* t = _text.get()) t->text = value;
}

Platform::Color Label::color() const {
    return _text ? _text->color : Platform::Color::white();
}

void Label::SetColor(const Platform::Color& value) {
    if (auto* t = _text.get()) t->color = value;
    // The shade takes 0.67 of the colour's own V: 0.9 becomes 0.603.
    const Platform::Color dark = Utility::Colors::V(value, 0.67f * Utility::Colors::V(value));
    if (auto* s = _shadow.get()) s->effectColor = dark;
    if (auto* o = _outline.get()) o->effectColor = dark;
}

}  // namespace Racer
