#include "race/management/Opponent.h"

#include "merge/PaintJob.h"
#include "platform/runtime/GameObject.h"
#include "race/management/Flags.h"

namespace Racer {

void Opponent::AttachUser(const User& u) {
    user = u;
    if (nameLabel) nameLabel->text = u.name;
    if (countryIcon) countryIcon->sprite = Flags::Get(u.flag);
}

void Opponent::Prepare() {
    if (auto* paint = gameObject().GetComponentInChildren<PaintJob>()) paint->Repaint();
}

}  // namespace Racer
