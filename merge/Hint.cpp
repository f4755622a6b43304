/*
 * Draws attention to a suggested move in one of two ways. Once the tutorial is introduced and
 * until its Racing chapter is passed, Show draws an arc to the target and hops the cells once.
 * Otherwise it stores the cells and enables the component, and Update repeats the hops on a timer.
 * Show starts with Hide, so a new hint replaces the last one.
 */
#include "merge/Hint.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "merge/MergeCell.h"
#include "merge/UpgradeDelegate.h"
#include "platform/runtime/GameObject.h"
#include "tutorial/Tutorial.h"

namespace Racer {

void Hint::Awake() {
    SetEnabled(false);
    shouldJump = Utility::Scheduling::TimedBool(false);
}

void Hint::Show(MergeCell* from, MergeCell* to) {
    Hide();
    if (!from) return;
    if (!Tutorial::Introduced() || Tutorial::Passed(Tutorial::Chapter::Racing)) {
        src = from;
        dst = to;
        // The first hop waits 5 s; Update then sets the shorter wait of 3 s after each hop.
        shouldJump = Utility::Scheduling::For(false, 5);
        SetEnabled(true);
        return;
    }
    Platform::Vector3 end;
    if (to)
        end = to->transform().position();
    else if (UpgradeDelegate* u = upgrader.get())
        end = u->transform().position();
    else
        return;
    DrawArrow(from->transform().position(), end);
    from->Jump(0.1f);
    if (to) to->Jump(0.3f);
}

void Hint::Hide() {
    if (auto* l = line.get()) l->SetEnabled(false);
    SetEnabled(false);
}

void Hint::Update() {
    if (!shouldJump.OnUpdate()) return;
    shouldJump = Utility::Scheduling::For(false, 3);
    if (MergeCell* s = src.get()) s->Jump(0);
    if (MergeCell* d = dst.get()) d->Jump(0.2f);
}

void Hint::DrawArrow(const Platform::Vector3& start, const Platform::Vector3& end) {
    auto* l = line.get();
    if (!l) return;
    const int n = std::max(sampleResolution, 1);
    // The rise at the middle is half the distance times `arcHeight`: 4 units apart with a factor
    // of 1 peaks 2 units above the line.
    const float h = glm::length(end - start) * arcHeight * 0.5f;
    std::vector<Platform::Vector3> points;
    points.reserve(static_cast<size_t>(n + 1));
    for (int k = 0; k <= n; ++k)
        points.push_back(CalculateArcPoint(start, end, h, static_cast<float>(k) / static_cast<float>(n)));
    l->SetPositions(std::move(points));
    l->SetEnabled(true);
}

Platform::Vector3 Hint::CalculateArcPoint(const Platform::Vector3& start, const Platform::Vector3& end, float h,
                                          float t) {
    // The quadratic curve through the midpoint is the straight line itself.
    const Platform::Vector3 mid = (start + end) * 0.5f;
    const float u = 1 - t;
    Platform::Vector3 p = u * u * start + 2 * u * t * mid + t * t * end;
    // The sine is about 0 at both ends and 1 at t = 0.5, so the arc still meets both points.
    p.y += std::sin(std::numbers::pi_v<float> * t) * h;
    return p;
}

}  // namespace Racer
