#pragma once
// The saved game as one readable file, to carry it between machines or keep it safe.
//
// An export holds every key of the preference store with its type and value, the data
// version of the game that wrote it and a checksum over all of that. Floats carry their bit
// pattern beside the readable number, so they come back bit for bit (NaN and infinities too).
//
// An import checks everything before it touches the store: the file reads as JSON, names
// this game's save format, has this game's data version, every entry is well formed and no
// key repeats (nor any member of the file's objects), and the checksum matches; then, when the
// caller gives one, every entry passes the game's own check of its value (the range the game
// reads it in), since the checksum is no proof that the values are sane. Any failure refuses the
// file with a message and leaves the store as it was. Otherwise the current store is first exported to
// "<data>/backups/" and then replaced by the file's keys and flushed.
//
// The checksum detects damage and hand edits, not a forger: it is no signature.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/prefs/PrefsTable.h"

namespace Racer::SaveTransfer {

// Why the game would refuse `value` as the stored value of `key`; none when it takes it.
using EntryCheck = std::function<std::optional<std::string>(std::string_view key, const Platform::PrefsValue& value)>;

inline constexpr const char* formatName = "blueprint-racer-save";
// Files larger than this are not saves.
inline constexpr long long maxFileBytes = 16ll << 20;

struct Result {
    bool ok = false;
    std::string message;  // what happened, for the player or the console
    std::string path;     // the file written (export) or the backup kept (import, reset)
};

// The export text of the current store.
std::string ExportText();
// Writes the store to `path` (through a new private temporary file beside it, so a failed write
// leaves no half file). A `path` that is there but is not a regular file (a link, a folder, a
// device) is refused and left untouched.
Result ExportTo(const std::string& path);
// Writes "<data>/exports/save-<UTC time>.json".
Result Export();
// The newest file in "<data>/exports/", or empty.
std::string LatestExport();

// Checks `text` as an export; on success, when `apply`, replaces the store (after a backup).
Result ImportText(const std::string& text, bool apply = true, const EntryCheck& check = {});
Result ImportFrom(const std::string& path, const EntryCheck& check = {});
// Keeps a backup, then deletes every key; the game starts over as on a first launch.
Result ResetProgress();

}  // namespace Racer::SaveTransfer
