/*
 * Polls the source and assigns only a changed string, leaving equal text untouched.
 */
#include "ui/LiveText.h"

namespace Racer {

void LiveText::Update() {
    Platform::UI::Text* t = text.get();
    if (!t || !source) return;
    std::string s = source();
    if (s != t->text) t->text = std::move(s);
}

}  // namespace Racer
