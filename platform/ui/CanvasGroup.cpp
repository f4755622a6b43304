/*
 * Combines group settings by walking from a transform up to the root, folding each enabled group
 * into a running product or conjunction. With no groups the results are 1 and true.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>

#include "platform/runtime/GameObject.h"

namespace Platform::UI {

namespace {
template <class F>
void Walk(const Transform& t, F&& f) {
    for (const Transform* p = &t; p; p = p->parent()) {
        bool stop = false;
        for (CanvasGroup* g : p->gameObject().GetComponents<CanvasGroup>()) {
            // Skipped before the stop flag is read, so a disabled group cannot cut off its parents
            // either.
            if (!g->enabled()) continue;
            f(*g);
            stop = stop || g->ignoreParentGroups;
        }
        // Tested after the inner loop, so the other groups on the same object still count.
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::GroupAlpha(const Transform& t) {
    float a = 1.0f;
    Walk(t, [&](const CanvasGroup& g) { a *= std::clamp(g.alpha, 0.0f, 1.0f); });
    return a;
}

bool CanvasGroup::IsInteractable(const Transform& t) {
    bool v = true;
    Walk(t, [&](const CanvasGroup& g) { v = v && g.interactable; });
    return v;
}

bool CanvasGroup::BlocksRaycasts(const Transform& t) {
    bool v = true;
    Walk(t, [&](const CanvasGroup& g) { v = v && g.blocksRaycasts; });
    return v;
}

}  // namespace Platform::UI
