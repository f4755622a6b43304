/*
 * Exports the whole preference store as a JSON text and puts such a text back in its place. Render
 * writes every entry with its key, type and value and closes with a checksum; ImportText takes the
 * reverse path through ReadEntries and recomputes that checksum from what it read. The store is
 * changed only after all checks have passed and a backup has been written, and ResetProgress
 * follows the same backup-first rule. Writer, reader and checksum share the type names and the
 * float bit form, so they must change together.
 */
#include "settings/SaveTransfer.h"

#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <variant>
#include <vector>

#include "platform/files/PrivateFiles.h"
#include "platform/json/Json.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Log.h"

namespace Racer::SaveTransfer {

namespace fs = std::filesystem;
using Platform::PrefsValue;

namespace {

using Entries = std::vector<std::pair<std::string, PrefsValue>>;

std::uint32_t Bits(float f) {
    std::uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}
float FromBits(std::uint32_t b) {
    float f;
    std::memcpy(&f, &b, sizeof f);
    return f;
}
std::string Hex(std::uint64_t v, int digits) {
    // Room for 16 hex digits and the closing NUL, enough for any 64-bit value. The zero padding
    // keeps the width fixed: 1.0f has the bits 3f800000, and 0.0f gives 00000000 at 8 digits.
    char buf[17];
    std::snprintf(buf, sizeof buf, "%0*" PRIx64, digits, v);
    return buf;
}

const char* TypeName(const PrefsValue& v) {
    // The numbers follow the order of the alternatives in PrefsValue. The names are stored in
    // exports and fed to the checksum, so a renamed one makes ReadEntries refuse files written
    // before.
    switch (v.index()) {
        case 0:
            return "int";
        case 1:
            return "float";
        default:
            return "string";
    }
}

// FNV-1a over a text that depends only on the version and the entries, not on how the JSON
// is laid out: each entry as key, type and exact value, separated by NUL bytes.
std::string Checksum(const std::string& version, const Entries& entries) {
    std::uint64_t h = 14695981039346656037ull;
    auto feed = [&](std::string_view s) {
        for (unsigned char c : s) {
            h ^= c;
            h *= 1099511628211ull;
        }
        // XOR with 0 leaves `h` as it is; together with the multiplication it is the hash step of
        // a NUL byte. Without it the key "ab" followed by "c" would hash like "a" followed by
        // "bc".
        h ^= 0;
        h *= 1099511628211ull;
    };
    feed(formatName);
    feed(version);
    for (const auto& [key, value] : entries) {
        feed(key);
        feed(TypeName(value));
        if (const int* i = std::get_if<int>(&value))
            feed(std::to_string(*i));
        else if (const float* f = std::get_if<float>(&value))
            feed(Hex(Bits(*f), 8));
        else
            feed(std::get<std::string>(value));
    }
    return Hex(h, 16);
}

std::string UtcStamp(const char* format) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    // Both formats in use fit: the longer one gives 20 characters. A result that does not fit
    // leaves the buffer's contents unspecified, so a longer format needs a larger buffer.
    char buf[32];
    std::strftime(buf, sizeof buf, format, &tm);
    return buf;
}

std::string Render(const Entries& entries) {
    const std::string& version = Platform::Application::version();
    Platform::Json::Value root = Platform::Json::Value::object();
    root["format"] = formatName;
    root["version"] = version;
    // The checksum leaves out this time, so the same entries exported twice by one version carry
    // the same checksum.
    root["exported"] = UtcStamp("%Y-%m-%dT%H:%M:%SZ");
    Platform::Json::Value list = Platform::Json::Value::array();
    for (const auto& [key, value] : entries) {
        Platform::Json::Value e = Platform::Json::Value::object();
        e["key"] = key;
        e["type"] = TypeName(value);
        if (const int* i = std::get_if<int>(&value)) {
            e["value"] = *i;
        } else if (const float* f = std::get_if<float>(&value)) {
            // JSON has no NaN or infinity, so those are written as null and only `bits` carries
            // the value. ReadEntries insists on the same pairing.
            if (std::isfinite(*f))
                e["value"] = *f;
            else
                e["value"] = nullptr;
            e["bits"] = Hex(Bits(*f), 8);
        } else {
            e["value"] = std::get<std::string>(value);
        }
        list.push_back(std::move(e));
    }
    root["entries"] = std::move(list);
    root["checksum"] = Checksum(version, entries);
    return root.dump(2) + "\n";
}

// A free name in `dir` for `stem` + `ext`, numbered when taken (two exports in one second).
fs::path FreePath(const fs::path& dir, const std::string& stem, const std::string& ext) {
    // If save.json is taken, the next tries are save-2.json, save-3.json and so on.
    fs::path p = dir / (stem + ext);
    for (int n = 2; fs::exists(p); ++n) p = dir / (stem + "-" + std::to_string(n) + ext);
    return p;
}

// Private, never through a link or over anything but a regular file (Files::ReplacePrivateFile).
bool WriteFile(const fs::path& path, const std::string& text, std::string& error) {
    return Platform::Files::ReplacePrivateFile(path.string(), text, error);
}

// Compares dotted version numbers: <0, 0, >0; non-numeric parts compare as text.
int CompareVersions(const std::string& a, const std::string& b) {
    std::istringstream sa(a), sb(b);
    std::string pa, pb;
    while (true) {
        // Missing parts count as 0, so "1.2" equals "1.2.0", and parts compare as numbers, so
        // "1.10" is above "1.9". The "0" has to be assigned, because getline on a stream already
        // at its end can leave the previous part in the string.
        const bool ha = bool(std::getline(sa, pa, '.')), hb = bool(std::getline(sb, pb, '.'));
        if (!ha && !hb) return 0;
        if (!ha) pa = "0";
        if (!hb) pb = "0";
        char* ea = nullptr;
        char* eb = nullptr;
        const long na = std::strtol(pa.c_str(), &ea, 10), nb = std::strtol(pb.c_str(), &eb, 10);
        if (*ea || *eb || pa.empty() || pb.empty()) {
            if (pa != pb) return pa < pb ? -1 : 1;
        } else if (na != nb) {
            return na < nb ? -1 : 1;
        }
    }
}

Result Refuse(std::string why) {
    Result r;
    r.message = "Import refused: " + why;
    Platform::Log::Warning(r.message);
    return r;
}

// Reads the entries of an export; an empty optional with `why` on any fault.
bool ReadEntries(const Platform::Json::Document& list, Entries& out, std::string& why) {
    // On failure `out` may already hold the entries before the faulty one, so use it only when the
    // result is true.
    std::set<std::string, std::less<>> seen;
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& e = list[i];
        const std::string where = "entry " + std::to_string(i + 1);
        if (!e.is_object() || !e.contains("key") || !e["key"].is_string() || !e.contains("type") ||
            !e["type"].is_string() || !e.contains("value")) {
            why = where + " is not a key, a type and a value";
            return false;
        }
        const std::string key = e["key"].get<std::string>();
        if (key.empty()) {
            why = where + " has an empty key";
            return false;
        }
        if (!seen.insert(key).second) {
            why = "the key \"" + key + "\" appears twice";
            return false;
        }
        const std::string type = e["type"].get<std::string>();
        const auto& v = e["value"];
        if (type == "int") {
            // An unsigned number is read as one: 18446744073709551615 must not wrap to -1.
            const bool fits = v.is_number_unsigned() ? v.get<std::uint64_t>() <= std::uint64_t(INT32_MAX)
                                                     : v.is_number_integer() && v.get<long long>() >= INT32_MIN &&
                                                           v.get<long long>() <= INT32_MAX;
            // By here 2147483648, one past the largest int, and a fraction such as 1.5 have both
            // failed `fits`, so the narrowing below loses nothing.
            if (!fits) {
                why = "the value of \"" + key + "\" is not an int";
                return false;
            }
            out.emplace_back(key, int(v.get<long long>()));
        } else if (type == "float") {
            if (!e.contains("bits") || !e["bits"].is_string() || e["bits"].get<std::string>().size() != 8) {
                why = "the float \"" + key + "\" has no bit pattern";
                return false;
            }
            const std::string bits = e["bits"].get<std::string>();
            char* end = nullptr;
            const unsigned long b = std::strtoul(bits.c_str(), &end, 16);
            if (*end) {
                why = "the float \"" + key + "\" has a bad bit pattern";
                return false;
            }
            const float f = FromBits(std::uint32_t(b));
            // The readable number must say the same as the bits (an edit of one alone is damage).
            const bool agrees = std::isfinite(f) ? (v.is_number() && float(v.get<double>()) == f) : v.is_null();
            // Narrowing the parsed double gives back the exact float: 0.1f is written as about
            // 0.100000001 and returns to 0.1f. A value of 0.5 beside the bits 3f800000, which are
            // 1.0, is refused.
            if (!agrees) {
                why = "the float \"" + key + "\" does not match its bit pattern";
                return false;
            }
            out.emplace_back(key, f);
        } else if (type == "string") {
            if (!v.is_string()) {
                why = "the value of \"" + key + "\" is not a string";
                return false;
            }
            out.emplace_back(key, v.get<std::string>());
        } else {
            why = "\"" + key + "\" has the unknown type \"" + type + "\"";
            return false;
        }
    }
    return true;
}

void Replace(const Entries& entries) {
    // Emptied first so that keys absent from the import do not survive from the old game. There is
    // no way back from here except the backup, which ImportText makes beforehand.
    Platform::PlayerPrefs::DeleteAll();
    for (const auto& [key, value] : entries) {
        if (const int* i = std::get_if<int>(&value))
            Platform::PlayerPrefs::SetInt(key, *i);
        else if (const float* f = std::get_if<float>(&value))
            Platform::PlayerPrefs::SetFloat(key, *f);
        else
            Platform::PlayerPrefs::SetString(key, std::get<std::string>(value));
    }
    Platform::PlayerPrefs::Save();
}

// Writes the current store to "<data>/backups/<what>-<UTC time>.json".
bool Backup(const char* what, std::string& path, std::string& error) {
    const fs::path dir = fs::path(Platform::Application::persistentDataPath()) / "backups";
    const fs::path p = FreePath(dir, std::string(what) + "-" + UtcStamp("%Y%m%d-%H%M%S"), ".json");
    // The same text as an export, so ImportFrom can bring a backup back while the game's version
    // compares equal. `path` is set only on success.
    if (!WriteFile(p, ExportText(), error)) return false;
    path = p.string();
    return true;
}

}  // namespace

std::string ExportText() {
    return Render(Platform::PlayerPrefs::Entries());
}

Result ExportTo(const std::string& path) {
    Result r;
    std::string error;
    if (!WriteFile(path, ExportText(), error)) {
        r.message = "Export failed: " + error;
        Platform::Log::Error(r.message);
        return r;
    }
    r.ok = true;
    r.path = path;
    r.message = "Saved game exported to " + path;
    Platform::Log::Info(r.message);
    return r;
}

Result Export() {
    const fs::path dir = fs::path(Platform::Application::persistentDataPath()) / "exports";
    return ExportTo(FreePath(dir, "save-" + UtcStamp("%Y%m%d-%H%M%S"), ".json").string());
}

std::string LatestExport() {
    const fs::path dir = fs::path(Platform::Application::persistentDataPath()) / "exports";
    std::error_code ec;
    fs::path best;
    fs::file_time_type bestTime{};
    // With the error code, a folder that does not exist gives an empty walk instead of an
    // exception, and the result is then an empty string.
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        if (!e.is_regular_file(ec) || e.path().extension() != ".json") continue;
        const auto t = e.last_write_time(ec);
        // Newest first; names (which hold the time) break ties.
        if (best.empty() || t > bestTime || (t == bestTime && e.path() > best)) {
            best = e.path();
            bestTime = t;
        }
    }
    return best.string();
}

// Checks run from the outside in: format, version, entries, checksum, then the caller's own check.
// Nothing is written until all have passed, so a refusal leaves the store as it was. The version
// comes before the entries so that a file from another version is named as such instead of being
// called damaged.
Result ImportText(const std::string& text, bool apply, const EntryCheck& check) {
    Platform::Json::Document doc;
    std::string error;
    // A member given twice ("format", "entries", a key inside an entry) is ambiguous: refused.
    Platform::Json::ParseOptions strict;
    strict.refuseRepeatedMembers = true;
    if (!Platform::Json::Parse(text, doc, error, strict))
        return Refuse("the file is damaged or not JSON (" + error + ")");
    if (!doc.is_object() || !doc.contains("format") || !doc["format"].is_string() ||
        doc["format"].get<std::string>() != formatName)
        return Refuse("the file is not a saved game of this game");
    if (!doc.contains("version") || !doc["version"].is_string()) return Refuse("the file has no data version");
    const std::string version = doc["version"].get<std::string>();
    const std::string& ours = Platform::Application::version();
    if (const int c = CompareVersions(version, ours); c > 0)
        return Refuse("the file was made by a newer version of the game (" + version + "; this is " + ours + ")");
    else if (c < 0)
        return Refuse("the file was made by an older version of the game (" + version + "; this is " + ours + ")");
    if (!doc.contains("entries") || !doc["entries"].is_array()) return Refuse("the file holds no entries");
    if (!doc.contains("checksum") || !doc["checksum"].is_string()) return Refuse("the file has no checksum");
    Entries entries;
    if (!ReadEntries(doc["entries"], entries, error)) return Refuse("the file is damaged: " + error);
    // Hashes the file's own version text, not ours: "1.2" and "1.2.0" compare equal but give
    // different checksums.
    if (Checksum(version, entries) != doc["checksum"].get<std::string>())
        return Refuse("the file is damaged or was edited (its checksum does not match)");
    // `check` is optional; a result from it is the reason for refusing, and one bad value refuses
    // the whole file.
    if (check)
        for (const auto& [key, value] : entries)
            if (auto why = check(key, value))
                return Refuse("the value of \"" + key + "\" is not one the game can use (" + *why + ")");

    Result r;
    r.ok = true;
    // Without `apply` the call stops here, before the backup is written or the store is touched.
    if (!apply) {
        r.message = "The file is a valid saved game with " + std::to_string(entries.size()) + " keys";
        return r;
    }
    if (!Backup("before-import", r.path, error)) {
        // Without a backup the current game could be lost: better not import.
        return Refuse("no backup of the current game could be kept (" + error + ")");
    }
    Replace(entries);
    r.message =
        "Saved game imported (" + std::to_string(entries.size()) + " keys); the previous one is kept in " + r.path;
    Platform::Log::Info(r.message);
    return r;
}

Result ImportFrom(const std::string& path, const EntryCheck& check) {
    std::error_code ec;
    // The error-code overload reports a missing file through `ec` instead of throwing. Checking
    // the size first keeps an oversized file from being read into memory.
    const auto size = fs::file_size(path, ec);
    if (ec) return Refuse("cannot read " + path + " (" + ec.message() + ")");
    if (size > std::uintmax_t(maxFileBytes)) return Refuse(path + " is too large to be a saved game");
    std::ifstream in(path, std::ios::binary);
    if (!in) return Refuse("cannot read " + path);
    std::ostringstream s;
    s << in.rdbuf();
    return ImportText(s.str(), true, check);
}

Result ResetProgress() {
    Result r;
    std::string error;
    if (!Backup("before-reset", r.path, error)) {
        r.message = "Reset refused: no backup of the current game could be kept (" + error + ")";
        Platform::Log::Warning(r.message);
        return r;
    }
    // DeleteAll clears the whole store, not a chosen set of keys; the backup holds all of them and
    // can be given to ImportFrom to undo the reset.
    Platform::PlayerPrefs::DeleteAll();
    Platform::PlayerPrefs::Save();
    r.ok = true;
    r.message = "Progress reset; the previous game is kept in " + r.path;
    Platform::Log::Info(r.message);
    return r;
}

}  // namespace Racer::SaveTransfer
