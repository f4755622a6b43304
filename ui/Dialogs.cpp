#include "ui/Dialogs.h"

#include <algorithm>
#include <vector>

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
    return !Entries().empty();
}

bool Back() {
    auto& e = Entries();
    for (auto it = e.rbegin(); it != e.rend(); ++it) {
        if (!it->back) continue;
        // A copy: the action usually closes the dialog, which drops the entry.
        const Action action = it->back;
        action();
        return true;
    }
    return false;
}

}  // namespace Racer::Dialogs
