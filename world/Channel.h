#pragma once
// A keyed message channel. Callbacks of a key run in the order they were added.
//
// C++ functions cannot be compared, so Listen hands back an id that Mute takes to remove
// that very callback.
#include <functional>
#include <map>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"

namespace Racer {

class Channel : public Platform::Behaviour {
public:
    struct Payload {
        Payload(Platform::Component* s, std::type_index t) : type(t), script(s) {}
        std::type_index type;
        Platform::Component* script;
    };
    using Response = std::function<void(const Payload*)>;
    using Responses = std::vector<std::pair<int, Response>>;

    static Platform::Ref<Channel> main;
    std::map<std::string, Responses> events;

    static int Listen(const std::string& key, Response r);
    static void Mute(const std::string& key, int id);
    static void Broadcast(const std::string& key, const Payload* p);
    static void Reset();

    void Awake() override;

private:
    static Channel* Main();
    int nextId = 1;
    bool madeOnDemand_ = false;
};

}  // namespace Racer
