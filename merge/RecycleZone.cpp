#include "merge/RecycleZone.h"

#include "platform/runtime/GameObject.h"

namespace Racer {

Platform::Color RecycleZone::tint() const {
    return overlay ? overlay->color : Platform::Color::clear();
}
void RecycleZone::SetTint(const Platform::Color& c) {
    if (auto* o = overlay.get()) o->color = c;
}
std::string RecycleZone::text() const {
    return label ? label->text : std::string();
}
void RecycleZone::SetText(const std::string& t) {
    if (auto* l = label.get()) l->text = t;
}

// The label says what the area is for whether or not a blueprint is held (the recycler sets its
// text); a coin alone, left after the first drag, read as a button of its own.
void RecycleZone::OnEnable() {
    if (auto* i = icon.get()) i->SetEnabled(false);
    if (auto* l = label.get()) l->SetEnabled(true);
}
void RecycleZone::OnDisable() {
    if (auto* i = icon.get()) i->SetEnabled(false);
    if (auto* l = label.get()) l->SetEnabled(true);
}

}  // namespace Racer
