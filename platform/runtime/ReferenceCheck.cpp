/*
 * Walks the components of a world, lets each report its unset references to a ReferenceCheck, and
 * formats every report as a line with object path, class and field.
 */
#include "platform/runtime/ReferenceCheck.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

namespace Platform {
namespace {

std::string TypeName(const Component& c) {
    const char* mangled = typeid(c).name();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter. If it
    // fails, the mangled name is used.
    std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && plain ? plain.get() : mangled;
    // The class alone reads best in a report; namespaces add nothing there.
    const auto cut = name.rfind("::");
    // The 2 skips the colons: "Platform::TrailRenderer" becomes "TrailRenderer".
    return cut == std::string::npos ? name : name.substr(cut + 2);
}

std::string PathOf(const GameObject& go) {
    std::string path = go.name;
    // Each ancestor is put in front, so Child under Root gives "Root/Child".
    for (const Transform* t = go.transform().parent(); t; t = t->parent()) path = t->gameObject().name + "/" + path;
    return path;
}

}  // namespace

std::vector<std::string> FindMissingReferences(const World& world) {
    std::vector<std::string> out;
    for (Component* c : world.FindObjectsOfType<Component>(true)) {
        // A fresh check for each component keeps one component's fields from being reported under
        // the next.
        ReferenceCheck check;
        c->RequiredReferences(check);
        for (const auto& field : check.missing())
            out.push_back(PathOf(c->gameObject()) + ": " + TypeName(*c) + "." + field);
    }
    return out;
}

}  // namespace Platform
