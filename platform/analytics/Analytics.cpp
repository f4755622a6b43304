/*
 * Keeps one set of analytics clients for each world and drives it from that world's frame loop.
 * Each public function goes through CurrentSlot, which on first use installs the end-of-frame,
 * pause and quit hooks and fills in local clients over an in-memory store. Work given to Post
 * waits in the slot until the end-of-frame hook runs it, and the same hook flushes the store
 * periodically.
 */
#include "platform/analytics/Analytics.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/analytics/LocalClients.h"
#include "platform/files/PrivateFiles.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"

namespace Platform::Analytics {
namespace {

// One world's clients, the work posted for its next frame and its flush clock.
struct Slot {
    Clients clients;
    std::vector<std::function<void()>> posted;
    float sinceFlush = 0;
    bool hooked = false;
};

Clients LocalClients(std::unique_ptr<EventStore> store) {
    Clients c;
    // Taken before the pointer is moved; the store itself stays where it is, so the clients can
    // keep this reference.
    EventStore& s = *store;
    c.store = std::move(store);
    c.attribution = std::make_unique<LocalAttributionClient>(s);
    c.app = std::make_unique<LocalAppAnalyticsClient>(s);
    c.social = std::make_unique<LocalSocialClient>(s, Post);
    c.cloud = std::make_unique<LocalCloudAnalyticsClient>(s, Post);
    return c;
}

Slot& CurrentSlot() {
    World& world = World::Current();
    Slot& slot = world.Get<Slot>();
    if (!slot.hooked) {
        slot.hooked = true;
        // The hooks hold this pointer, so the slot has to keep its address for as long as they can
        // run.
        Slot* s = &slot;
        world.AddSystem(World::Phase::EndOfFrame, [s, &world] {
            // Moved out first, so a function that posts again adds to the next frame's list and
            // not to the one being walked.
            auto posted = std::move(s->posted);
            s->posted.clear();
            for (auto& fn : posted) fn();
            s->sinceFlush += world.time().unscaledDeltaTime;
            if (s->sinceFlush >= flushPeriod && s->clients.store) {
                s->sinceFlush = 0;
                s->clients.store->Flush();
            }
        });
        world.onPause.AddListener([s](bool paused) {
            if (paused && s->clients.store) s->clients.store->Flush();
        });
        world.onQuit.AddListener([s] {
            // Waits, because the process may end before the writer thread gets to a mere request.
            if (s->clients.store) s->clients.store->FlushAndWait();
        });
    }
    if (!slot.clients.store) slot.clients = LocalClients(std::make_unique<EventStore>());
    return slot;
}

}  // namespace

Clients& Current() {
    return CurrentSlot().clients;
}

bool OpenDefault(const std::string& dir) {
    std::string error;
    if (!Files::MakePrivateFolders(dir, error)) Log::Error("Cannot make the analytics folder: " + error);
    // Events recorded earlier in the in-memory store are not carried over to the new one.
    Slot& slot = CurrentSlot();
    auto store = std::make_unique<EventStore>((std::filesystem::path(dir) / databaseName).string());
    const bool persistent = store->persistent();
    slot.clients = Clients{};  // the old clients go before the store they record into
    slot.clients = LocalClients(std::move(store));
    return persistent;
}

void Use(Clients clients) {
    Slot& slot = CurrentSlot();
    slot.clients = Clients{};
    slot.clients = std::move(clients);
    // Only a missing store is filled in; a client passed as null stays null.
    if (!slot.clients.store) slot.clients.store = std::make_unique<EventStore>();
}

void Post(std::function<void()> fn) {
    CurrentSlot().posted.push_back(std::move(fn));
}

}  // namespace Platform::Analytics
