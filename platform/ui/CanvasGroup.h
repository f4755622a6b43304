#pragma once
// Fades and gates a whole subtree of a panel: the alphas of the groups above an element
// multiply into its drawn alpha; interactable / blocksRaycasts are and-ed down the tree.
// A disabled group has no effect. ignoreParentGroups stops the walk at this group.
#include "platform/runtime/Behaviour.h"

namespace Platform {
class Transform;
}

namespace Platform::UI {

class CanvasGroup : public Behaviour {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Product of the alphas of the enabled groups on t and above it (clamped to 0..1 each).
    static float GroupAlpha(const Transform& t);
    static bool IsInteractable(const Transform& t);
    static bool BlocksRaycasts(const Transform& t);
};

}  // namespace Platform::UI
