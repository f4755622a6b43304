#include "platform/prefs/PlayerPrefs.h"

#include <filesystem>
#include <mutex>
#include <system_error>

#include "platform/files/PrivateFiles.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"

namespace Platform {
namespace {

// The hooks in one world. Only the world's listeners own it, so it dies with the world and
// the weak handle below then reads as detached.
struct Attachment {
    World* world = nullptr;
    int pause = 0, focus = 0, quit = 0, system = 0;
    double dirtySince = -1;  // unscaled time at which unwritten changes were first seen
};

// The store is the process's, and worlds on other threads (the race simulator's) read their
// settings from it, so every call goes through the lock. Recursive, since replacing the store
// flushes the one it replaces.
struct State {
    std::recursive_mutex mutex;
    std::unique_ptr<PrefsStore> store = std::make_unique<MemoryPrefsStore>();
    std::weak_ptr<Attachment> attachment;
};

// Left alive at exit on purpose: destroying a store during static destruction could log
// through an already destroyed logger. The quit notification flushes.
State& S() {
    static State* s = new State();
    return *s;
}

std::lock_guard<std::recursive_mutex> Lock() {
    return std::lock_guard<std::recursive_mutex>(S().mutex);
}

void FlushIfDirty() {
    const auto lock = Lock();
    if (S().store->dirty()) S().store->Flush();
}

void EndOfFrame(Attachment& a) {
    const auto lock = Lock();
    if (!S().store->dirty()) {
        a.dirtySince = -1;
        return;
    }
    const double now = a.world->time().unscaledTime;
    // The change was made at some point of this frame, at the earliest when the last one ended.
    if (a.dirtySince < 0) a.dirtySince = now - a.world->time().unscaledDeltaTime;
    if (now - a.dirtySince + 1e-6 >= PlayerPrefs::flushDelay) {
        S().store->Flush();
        a.dirtySince = -1;  // a failed flush tries again after another delay
    }
}

}  // namespace

void PlayerPrefs::SetInt(std::string_view key, int value) {
    const auto lock = Lock();
    S().store->SetInt(key, value);
}
int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    const auto lock = Lock();
    return S().store->GetInt(key, defaultValue);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    const auto lock = Lock();
    S().store->SetFloat(key, value);
}
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    const auto lock = Lock();
    return S().store->GetFloat(key, defaultValue);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    const auto lock = Lock();
    S().store->SetString(key, value);
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const auto lock = Lock();
    return S().store->GetString(key, defaultValue);
}
bool PlayerPrefs::HasKey(std::string_view key) {
    const auto lock = Lock();
    return S().store->HasKey(key);
}
std::vector<std::pair<std::string, PrefsValue>> PlayerPrefs::Entries() {
    const auto lock = Lock();
    return S().store->Entries();
}
void PlayerPrefs::DeleteKey(std::string_view key) {
    const auto lock = Lock();
    S().store->DeleteKey(key);
}
void PlayerPrefs::DeleteAll() {
    const auto lock = Lock();
    S().store->DeleteAll();
}
void PlayerPrefs::Save() {
    const auto lock = Lock();
    S().store->Flush();
}

void PlayerPrefs::Use(std::unique_ptr<PrefsStore> store) {
    const auto lock = Lock();
    FlushIfDirty();
    S().store = store ? std::move(store) : std::make_unique<MemoryPrefsStore>();
    if (auto a = S().attachment.lock()) a->dirtySince = -1;
}

bool PlayerPrefs::OpenDefault(const std::string& dir) {
    std::string error;
    if (!Files::MakePrivateFolders(dir, error)) Log::Error("Cannot make the preferences folder: " + error);
    auto store = std::make_unique<SqlitePrefsStore>((std::filesystem::path(dir) / "prefs.db").string());
    const bool persistent = store->persistent();
    Use(std::move(store));
    return persistent;
}

void PlayerPrefs::Close() {
    Use(nullptr);
}

PrefsStore& PlayerPrefs::store() {
    return *S().store;
}

void PlayerPrefs::Attach(World& world) {
    Detach();
    auto a = std::make_shared<Attachment>();
    a->world = &world;
    // The listeners hold the attachment; the world destroys them, and with them the attachment.
    a->pause = world.onPause.AddListener([a](bool paused) {
        if (paused) FlushIfDirty();
    });
    a->focus = world.onFocus.AddListener([a](bool focused) {
        if (!focused) FlushIfDirty();
    });
    // Quitting leaves the database file complete on its own, log merged.
    a->quit = world.onQuit.AddListener([a] {
        const auto lock = Lock();
        FlushIfDirty();
        S().store->Checkpoint();
    });
    a->system = world.AddSystem(World::Phase::EndOfFrame, [a] { EndOfFrame(*a); });
    const auto lock = Lock();
    S().attachment = a;
}

void PlayerPrefs::Detach() {
    const auto lock = Lock();
    auto a = S().attachment.lock();
    S().attachment.reset();
    if (!a) return;
    a->world->onPause.RemoveListener(a->pause);
    a->world->onFocus.RemoveListener(a->focus);
    a->world->onQuit.RemoveListener(a->quit);
    a->world->RemoveSystem(a->system);
}

bool PlayerPrefs::attached() {
    const auto lock = Lock();
    return !S().attachment.expired();
}

}  // namespace Platform
