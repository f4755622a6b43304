/*
 * Turns a player number into a repeatable opponent and builds the table it is picked from. GetUser
 * runs IndexFor once per list, so flags and names may differ in length. Both loaders require at
 * least one name; without one, FromJson returns null while Load substitutes a one-entry table.
 */
#include "world/UserDB.h"

#include <memory>

#include "platform/assets/Assets.h"
#include "platform/runtime/Log.h"
#include "world/UserRecord.h"

namespace Racer {

int UserDB::IndexFor(std::int32_t id, int n) {
    if (n <= 0) return -1;
    // Wrapping 32-bit arithmetic, done unsigned so it is defined.
    const auto k = static_cast<std::int32_t>(static_cast<std::uint32_t>(id) * 4909u + 815953u);
    // The remainder takes the sign of k, hence the shift below: id -200 with n 10 gives k -165847,
    // m -7 and index 3.
    const int m = k % n;
    return m < 0 ? m + n : m;
}

User UserDB::GetUser(std::int32_t id) const {
    const int f = IndexFor(id, static_cast<int>(flags.size()));
    const int n = IndexFor(id, static_cast<int>(names.size()));
    // An empty list gives index -1, which selects the fallback text here instead of an element.
    return User(f >= 0 ? flags[static_cast<size_t>(f)] : std::string(),
                n >= 0 ? names[static_cast<size_t>(n)] : std::string("Rival"));
}

std::shared_ptr<UserDB> UserDB::FromJson(const std::string& text) {
    const auto rec = Platform::Json::Read<UserRecord>(text);
    if (!rec || rec->names.empty()) return nullptr;
    auto db = std::make_shared<UserDB>();
    db->flags = rec->flags;
    db->names = rec->names;
    return db;
}

std::shared_ptr<UserDB> UserDB::Load() {
    if (const auto rec = Platform::Assets::Load<UserRecord>("users.json"); rec && !rec->names.empty()) {
        auto db = std::make_shared<UserDB>();
        db->flags = rec->flags;
        db->names = rec->names;
        return db;
    }
    Platform::Log::Error("The opponent table users.json has no names; using a stand-in");
    auto db = std::make_shared<UserDB>();
    db->names = {"Rival"};
    db->flags = {"none"};
    return db;
}

}  // namespace Racer
