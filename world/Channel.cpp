#include "world/Channel.h"

#include <algorithm>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/World.h"

namespace Racer {

Platform::Ref<Channel> Channel::main;

Channel* Channel::Main() {
    // The static API works before any channel object exists: make one on demand.
    if (!main) {
        auto* go = Platform::GameObject::Create("Channel");
        Channel* made = go->AddComponent<Channel>();
        // While a scene builds, Awake waits until the build ends: the channel is taken into
        // use now, and its late Awake must not drop what was registered on it meanwhile.
        if (!main) {
            main = made;
            made->madeOnDemand_ = true;
        }
    }
    return main.get();
}

void Channel::Awake() {
    if (madeOnDemand_) {
        madeOnDemand_ = false;
        if (main.get() == this) return;
    }
    if (!main) main = this;
    main->events.clear();
}

int Channel::Listen(const std::string& key, Response r) {
    auto& list = Main()->events[key];
    if (list.empty()) list.emplace_back(0, [](const Payload*) {});  // the do-nothing head
    Channel* m = main.get();
    list.emplace_back(m->nextId, std::move(r));
    return m->nextId++;
}

void Channel::Mute(const std::string& key, int id) {
    if (!main) return;
    auto it = main->events.find(key);
    if (it == main->events.end()) return;
    std::erase_if(it->second, [id](const auto& p) { return p.first == id && id != 0; });
}

void Channel::Broadcast(const std::string& key, const Payload* p) {
    if (!main) return;
    auto it = main->events.find(key);
    if (it == main->events.end()) return;
    const Responses copy = it->second;
    for (const auto& [id, r] : copy) r(p);
}

void Channel::Reset() {
    if (main) main->events.clear();
}

}  // namespace Racer
