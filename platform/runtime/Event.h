#pragma once
// Scene events: listeners wired by the scene data run first, in the order wired, then the
// listeners added at run time, in the order added.
#include <functional>
#include <utility>
#include <vector>

namespace Platform {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    // A listener that belongs to the scene data.
    void Wire(Listener l) { wired_.push_back(std::move(l)); }
    // A run-time listener; returns an id for RemoveListener.
    int AddListener(Listener l) {
        added_.push_back({next_, std::move(l)});
        return next_++;
    }
    void RemoveListener(int id) {
        std::erase_if(added_, [id](const auto& p) { return p.first == id; });
    }
    // Drops the run-time listeners; wired ones stay, as they belong to the scene.
    void RemoveAllListeners() { added_.clear(); }
    int listenerCount() const { return static_cast<int>(wired_.size() + added_.size()); }

    void Invoke(Args... args) const {
        // Copies, so a listener may add or remove listeners while the event runs.
        const auto wired = wired_;
        const auto added = added_;
        for (const auto& l : wired) l(args...);
        for (const auto& [id, l] : added) l(args...);
    }

private:
    std::vector<Listener> wired_;
    std::vector<std::pair<int, Listener>> added_;
    int next_ = 1;
};

}  // namespace Platform
