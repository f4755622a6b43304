#pragma once
// The file form of the opponent table, assets/users.json: the names and the flags' sprite names.
#include <string>
#include <vector>

#include "platform/assets/AssetCheck.h"
#include "platform/json/Json.h"

namespace Racer {

struct UserRecord {
    std::vector<std::string> flags;
    std::vector<std::string> names;

    // Names and flags are free text with no range; an empty table is replaced by the loader's
    // stand-in opponent (UserDB::Load).
    void Check(Platform::AssetCheck&) {}
};
BR_JSON_RECORD(UserRecord, flags, names)

}  // namespace Racer
