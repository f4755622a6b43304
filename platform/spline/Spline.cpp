/*
 * Keeps an ordered list of nodes and samples the chain of curves between neighbours. Edits to the
 * list raise a change counter that adopted nodes also hold, and each query first calls Refresh,
 * which rebuilds the curves only when the counter has moved since the last build. Whole-spline
 * distances and times are then mapped to one curve and a local value.
 */
#include "platform/spline/Spline.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace Platform {

Spline::Spline() {
    Reset();
}

void Spline::Adopt(const SplineNodePtr& node) {
    if (!node) throw std::invalid_argument("Spline: a node cannot be empty");
    // A node holding a different counter still belongs elsewhere. All checks run before the
    // assignment, so a refused node is left unchanged.
    if (node->changes_ && node->changes_ != changes_)
        throw std::invalid_argument("Spline: the node belongs to another spline");
    if (std::find(nodes_.begin(), nodes_.end(), node) != nodes_.end())
        throw std::invalid_argument("Spline: the node is already in this spline");
    node->changes_ = changes_;
}

void Spline::Release(const SplineNodePtr& node) {
    node->changes_.reset();
}

void Spline::Changed(bool listChanged) {
    ++*changes_;
    if (listChanged) ++nodeListVersion_;
}

void Spline::Reset() {
    // Gives up the old nodes' counter first, so that they can join another spline.
    for (auto& n : nodes_) Release(n);
    nodes_.clear();
    auto a = std::make_shared<SplineNode>(Vector3(0, 0, 0), Vector3(0, 0, 5));
    auto b = std::make_shared<SplineNode>(Vector3(0, 0, 10), Vector3(0, 0, 15));
    Adopt(a);
    Adopt(b);
    nodes_ = {a, b};
    Changed(true);
}

void Spline::AddNode(const SplineNodePtr& node) {
    InsertNode(static_cast<int>(nodes_.size()), node);
}

void Spline::InsertNode(int index, const SplineNodePtr& node) {
    if (index < 0 || index > static_cast<int>(nodes_.size()))
        throw std::out_of_range("Spline: cannot insert a node at index " + std::to_string(index) + " of " +
                                std::to_string(nodes_.size()) + " nodes");
    // May throw, so it runs before the list is touched. An index equal to the size appends.
    Adopt(node);
    nodes_.insert(nodes_.begin() + index, node);
    Changed(true);
}

void Spline::RemoveNode(const SplineNodePtr& node) {
    auto it = std::find(nodes_.begin(), nodes_.end(), node);
    if (it == nodes_.end()) return;
    if (nodes_.size() <= 2) throw std::logic_error("Spline: a spline keeps at least two nodes");
    // Released before the erase, since node may be a reference to the very list element being
    // removed.
    Release(node);
    nodes_.erase(it);
    Changed(true);
}

void Spline::Refresh() const {
    if (builtAt_ == *changes_) return;
    // Samples held by callers can keep old curves alive; detaching marks those as outdated.
    for (auto& c : curves_) const_cast<CubicBezierCurve&>(*c).Detach();
    curves_.clear();
    starts_.clear();
    float d = 0;
    Vector3 up = nodes_.empty() ? Vector3(0, 1, 0) : nodes_.front()->up();
    for (size_t i = 0; i + 1 < nodes_.size(); ++i) {
        auto c = std::make_shared<CubicBezierCurve>(*nodes_[i], *nodes_[i + 1], static_cast<int>(i), d, up);
        // Handing the end up to the next curve gives it a seed where its own node's up is parallel
        // to the tangent.
        up = c->endUp();
        starts_.push_back(d);
        d += c->length();
        curves_.push_back(std::move(c));
    }
    length_ = d;
    builtAt_ = *changes_;
}

const std::vector<CurvePtr>& Spline::curves() const {
    Refresh();
    return curves_;
}

float Spline::Length() const {
    Refresh();
    return length_;
}

CurveSample Spline::GetSampleAtDistance(float d) const {
    Refresh();
    // Written as a negated range test so that NaN, which fails every comparison, is refused too.
    if (!(d >= 0 && d <= length_)) {
        std::ostringstream msg;
        msg << "Spline: distance " << d << " is outside the spline (0.." << length_ << ")";
        throw std::out_of_range(msg.str());
    }
    // The curve whose start is the last at or before d.
    size_t i = static_cast<size_t>(std::upper_bound(starts_.begin(), starts_.end(), d) - starts_.begin());
    // With curve lengths 10 and 5 the starts are 0 and 10: d = 12 selects curve 1 at local
    // distance 2, and d = 10 selects the start of curve 1, not the end of curve 0.
    i = i == 0 ? 0 : i - 1;
    return curves_[i]->GetSampleAtDistance(d - starts_[i]);
}

CurveSample Spline::GetSample(float t) const {
    Refresh();
    if (!(t >= 0 && t <= static_cast<float>(curves_.size())))
        throw std::out_of_range("Spline: time " + std::to_string(t) + " is outside the spline (0.." +
                                std::to_string(curves_.size()) + ")");
    // The whole part of t picks the curve, so 1.25 is curve 1 at 0.25. The cap maps t equal to the
    // curve count to the last curve at 1.
    const size_t i = std::min(static_cast<size_t>(t), curves_.size() - 1);
    return curves_[i]->GetSample(t - static_cast<float>(i));
}

CurveSample Spline::GetProjectionSample(const Vector3& p) const {
    Refresh();
    // Nearest boxes first; a curve whose box is farther than the best hit cannot win.
    thread_local std::vector<std::pair<float, size_t>> order;
    order.clear();
    for (size_t i = 0; i < curves_.size(); ++i) order.emplace_back(curves_[i]->BoundsSqrDistance(p), i);
    std::sort(order.begin(), order.end());
    CurveSample best;
    float bestSqr = std::numeric_limits<float>::infinity();
    for (auto& [bound, i] : order) {
        // The bounds are sorted, so once one exceeds the best squared distance, no later curve can
        // be closer.
        if (bound > bestSqr) break;
        CurveSample s = curves_[i]->GetProjectionSample(p);
        const Vector3 d = s.location - p;
        const float sqr = glm::dot(d, d);
        if (sqr < bestSqr) {
            bestSqr = sqr;
            best = std::move(s);
        }
    }
    return best;
}

}  // namespace Platform
