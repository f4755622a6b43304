#pragma once
// The data assets: JSON files under the asset folder (see AssetFolder.h for how it is found),
// read through one loader,
//
//     std::optional<EnvironmentRecord> r = Assets::Load<EnvironmentRecord>("environments/Meadow.json");
//
// for a JSON record (BR_JSON_RECORD) or a type with its own strict reader
// `static std::optional<T> Parse(std::string_view text, std::string& error)`. A file that is
// missing, unreadable or does not fit logs one error naming the file (and the folder) and the
// problem, and gives none: the caller falls back to its documented default. A record with a
// Check(AssetCheck&) member then has its values range-checked (see AssetCheck.h).
//
// Each world keeps its own Assets (World::Get<Assets>()): the folder chosen for it and the records
// it has read, so a file is read once per world and a new world (a test) starts clean. Without a
// running world a load still works, uncached and with no command-line folder.
#include <concepts>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/assets/AssetCheck.h"
#include "platform/assets/AssetFolder.h"
#include "platform/json/Json.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"

namespace Platform {

// A type Assets::Load can read.
template <class T>
concept AssetRecord = Json::Record<T> || requires(std::string_view text, std::string& error) {
    { T::Parse(text, error) } -> std::same_as<std::optional<T>>;
};

class Assets {
public:
    // The folder given on the command line; empty: not given. Chooses the folder again.
    void SetFolder(const std::string& commandLine);
    // The folder in use, chosen on first use (an error is logged once when none is found).
    const std::filesystem::path& folder();
    // The folder joined with a path relative to it.
    std::filesystem::path PathOf(const std::string& relativePath);
    // A path inside the asset folder: plain names (AssetCheck::IsPlainName) joined by '/', so no
    // "..", no absolute path and no hidden file. Load refuses any other path.
    static bool IsInside(const std::string& relativePath);

    // The current world's assets. Needs a running world.
    static Assets& Current() { return World::Current().Get<Assets>(); }

    // The record in the asset file at relativePath; none, with the error logged, when it cannot be
    // used. Cached per world by type and path (successful reads only, so a failure is said again).
    template <AssetRecord T>
    static std::optional<T> Load(const std::string& relativePath);
    // The same from a file anywhere (not cached): for tools and tests.
    template <AssetRecord T>
    static std::optional<T> LoadFile(const std::filesystem::path& file, const std::string& label = {});

    // The text of a file; none with the reason. Used by the loaders.
    static std::optional<std::string> ReadText(const std::filesystem::path& file, std::string& error);
    // Parses text as T (no logging); none with the reason.
    template <AssetRecord T>
    static std::optional<T> Parse(std::string_view text, std::string& error);

private:
    template <class T>
    struct Cache {
        std::map<std::string, T> records;
    };

    std::string commandLine_;
    bool chosen_ = false;
    std::filesystem::path folder_;
};

template <AssetRecord T>
std::optional<T> Assets::Parse(std::string_view text, std::string& error) {
    if constexpr (Json::Record<T>)
        return Json::Read<T>(text, error);
    else
        return T::Parse(text, error);
}

template <AssetRecord T>
std::optional<T> Assets::LoadFile(const std::filesystem::path& file, const std::string& label) {
    const std::string name = label.empty() ? file.string() : label + " (" + file.string() + ")";
    std::string error;
    const auto text = ReadText(file, error);
    if (!text) {
        Log::Error("Asset " + name + ": " + error);
        return std::nullopt;
    }
    auto record = Parse<T>(*text, error);
    if (!record) {
        Log::Error("Asset " + name + ": " + error);
        return std::nullopt;
    }
    if constexpr (requires(T & r, AssetCheck & c) { r.Check(c); }) {
        AssetCheck check(label.empty() ? file.string() : label);
        record->Check(check);
    }
    return record;
}

template <AssetRecord T>
std::optional<T> Assets::Load(const std::string& relativePath) {
    if (!IsInside(relativePath)) {
        // Names reach here from data (a place names its surface): never a way out of the folder.
        Log::Error("Asset \"" + relativePath + "\" is not a path inside the asset folder; not read");
        return std::nullopt;
    }
    World* world = World::TryCurrent();
    if (!world) {
        Assets uncached;
        return LoadFile<T>(uncached.PathOf(relativePath), relativePath);
    }
    auto& cache = world->Get<Cache<T>>().records;
    if (auto it = cache.find(relativePath); it != cache.end()) return it->second;
    auto record = LoadFile<T>(world->Get<Assets>().PathOf(relativePath), relativePath);
    if (record) cache.emplace(relativePath, *record);
    return record;
}

}  // namespace Platform
