#pragma once
// The fake opponent database: names and flags, picked by a player number so that a given
// number always meets the same opponent.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "merge/UpgradeStatus.h"

namespace Racer {

struct User {
    std::string flag;  // the flag sprite's name
    std::string name;
    float score = 0;
    std::optional<UpgradeStatus> status;

    User() = default;
    User(std::string f, std::string n) : flag(std::move(f)), name(std::move(n)) {}
};

class UserDB {
public:
    std::vector<std::string> flags;
    std::vector<std::string> names;

    int Count() const { return static_cast<int>(names.size()); }
    // k = id x 4909 + 815953 in 32-bit signed arithmetic picks the name and the flag.
    User GetUser(std::int32_t id) const;
    // Index into a list of n entries for player number id (what GetUser uses).
    static int IndexFor(std::int32_t id, int n);

    // The asset assets/users.json; a missing or malformed file logs an error and gives a
    // table of one stand-in opponent.
    static std::shared_ptr<UserDB> Load();
    static std::shared_ptr<UserDB> FromJson(const std::string& text);
};

}  // namespace Racer
