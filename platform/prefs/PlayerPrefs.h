#pragma once
// The game's preference store, reached statically. The store behind it is chosen with Use
// (an in-memory store until then, so tests need nothing) or OpenDefault (the file
// "<dir>/prefs.db"). Setters keep changes in memory; Save writes them. Attach makes a World
// flush them when the application is paused, loses focus or quits, and within two seconds
// of unscaled time while anything is unwritten.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/prefs/PrefsStore.h"

namespace Platform {

class World;

class PlayerPrefs {
public:
    static constexpr float flushDelay = 2.0f;  // unscaled seconds a change may stay unwritten

    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static bool HasKey(std::string_view key);
    // Every stored key with its value, in key order.
    static std::vector<std::pair<std::string, PrefsValue>> Entries();
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Flushes the store.
    static void Save();

    // Replaces the store, flushing the one it replaces; none selects a fresh in-memory store.
    static void Use(std::unique_ptr<PrefsStore> store);
    // Opens "<dir>/prefs.db", making the folder (private, 0700) when missing. False when it does
    // not write to the file now (in memory for good, or until writing works again).
    static bool OpenDefault(const std::string& dir);
    // Writes what is pending and closes the store's file (an empty in-memory store follows).
    // The game calls it as the very last thing before it exits.
    static void Close();
    static PrefsStore& store();

    // Hooks the flushes into the world (replacing an earlier attachment). The hooks go away
    // with the world; Detach before that is optional and safe at any time.
    static void Attach(World& world);
    static void Detach();
    static bool attached();
};

}  // namespace Platform
