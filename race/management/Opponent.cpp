/*
 * Keeps the opponent's user record, writes the name on the label and has the car's paint job
 * repaint.
 */
#include "race/management/Opponent.h"

#include "merge/PaintJob.h"
#include "platform/runtime/GameObject.h"

namespace Racer {

void Opponent::AttachUser(const User& u) {
    user = u;
    if (nameLabel) nameLabel->text = u.name;
}

void Opponent::Prepare() {
    if (auto* paint = gameObject().GetComponentInChildren<PaintJob>()) paint->Repaint();
}

}  // namespace Racer
