/*
 * Lists or destroys a node's children, copies one node's placement onto another, and separately
 * reads a region code from the process environment.
 */
#include "utility/collections/TransformExtensions.h"

#include <cctype>
#include <cstdlib>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/World.h"

namespace Racer {

namespace Utility {

std::vector<Platform::Transform*> ImmutableChildren(const Platform::Transform& t) {
    return t.children();
}

void Clear(Platform::Transform& t) {
    // The loop walks a copied list, so destroying a child cannot disturb the iteration.
    for (Platform::Transform* child : ImmutableChildren(t)) Platform::Destroy(&child->gameObject());
}

void TransferTo(const Platform::Transform& src, Platform::Transform& dst) {
    // The parent goes first, so the world position and rotation set next are resolved under it.
    dst.SetParent(src.parent());
    dst.SetPosition(src.position());
    dst.SetRotation(src.rotation());
    dst.localScale = src.localScale;
}

std::string Locale() {
    // POSIX locale names look like "en_GB.UTF-8"; the region follows the underscore.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        if (!value || !*value) continue;
        std::string s = value;
        const auto us = s.find('_');
        // Two characters must follow the underscore: "en_G" has us = 2 and 5 > 4, so the next
        // variable is tried.
        if (us == std::string::npos || us + 3 > s.size()) continue;
        const std::string region = s.substr(us + 1, 2);
        if (std::isalpha(static_cast<unsigned char>(region[0])) &&
            std::isalpha(static_cast<unsigned char>(region[1]))) {
            std::string up;
            for (char c : region) up += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            return up;
        }
    }
    return "US";
}

}  // namespace Utility

}  // namespace Racer
