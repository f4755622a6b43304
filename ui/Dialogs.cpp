#include "ui/Dialogs.h"

#include <algorithm>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/World.h"

namespace Racer::Dialogs {

namespace {

struct Entry {
    Platform::Ref<const Platform::Object> owner;
    Action back;
};

struct Stack {
    std::vector<Entry> entries;
};

// An owner whose object is inactive is not on screen (a tutorial step whose whole overlay was
// put away): it counts as closed until its object is active again.
bool Visible(const Entry& e) {
    const Platform::Object* o = e.owner.get();
    if (const auto* go = dynamic_cast<const Platform::GameObject*>(o)) return go->activeInHierarchy();
    if (const auto* c = dynamic_cast<const Platform::Component*>(o)) return c->gameObject().activeInHierarchy();
    return o != nullptr;
}

std::vector<Entry>& Entries() {
    auto& e = Platform::World::Current().Get<Stack>().entries;
    std::erase_if(e, [](const Entry& x) { return !x.owner; });
    return e;
}

}  // namespace

void Open(const Platform::Object& owner, Action back) {
    Close(owner);
    Entries().push_back({&owner, std::move(back)});
}

void Close(const Platform::Object& owner) {
    std::erase_if(Entries(), [&](const Entry& x) { return x.owner.get() == &owner; });
}

bool IsOpen(const Platform::Object& owner) {
    const auto& e = Entries();
    return std::any_of(e.begin(), e.end(), [&](const Entry& x) { return x.owner.get() == &owner; });
}

bool AnyOpen() {
    const auto& e = Entries();
    return std::any_of(e.begin(), e.end(), Visible);
}

bool Back() {
    auto& e = Entries();
    for (auto it = e.rbegin(); it != e.rend(); ++it) {
        if (!it->back || !Visible(*it)) continue;
        // A copy: the action usually closes the dialog, which drops the entry.
        const Action action = it->back;
        action();
        return true;
    }
    return false;
}

}  // namespace Racer::Dialogs
