#pragma once
// Scene references that a component cannot work without. A component lists them in
// `RequiredReferences`; the scene check builds a scene and reports every one left unset, so a
// wiring slip in the scene data shows up in a test instead of as a control that silently does
// nothing.
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/Ref.h"

namespace Platform {

class GameObject;
class World;

class ReferenceCheck {
public:
    template <class T>
    void Require(const char* field, const Ref<T>& ref) {
        if (!ref) missing_.emplace_back(field);
    }
    // A list that must hold at least one entry, every entry set.
    template <class T>
    void Require(const char* field, const std::vector<Ref<T>>& refs) {
        bool ok = !refs.empty();
        for (const auto& r : refs) ok = ok && static_cast<bool>(r);
        if (!ok) missing_.emplace_back(field);
    }
    // A template (an object-tree factory).
    void Require(const char* field, const std::function<GameObject*()>& factory) {
        if (!factory) missing_.emplace_back(field);
    }
    // A component that is reached through its type rather than a field (a singleton the scene
    // must provide); `present` says whether the world holds one.
    void RequireInWorld(const char* type, bool present) {
        if (!present) missing_.emplace_back(std::string("the scene's ") + type);
    }
    const std::vector<std::string>& missing() const { return missing_; }

private:
    std::vector<std::string> missing_;
};

// "Root/Child: Type.field" for every required reference left unset on any object of the world,
// active or not.
std::vector<std::string> FindMissingReferences(const World& world);

}  // namespace Platform
