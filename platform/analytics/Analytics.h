#pragma once
// The current world's analytics clients and their event store. Until OpenDefault is called the
// store is in memory (tests need nothing); the game opens "<data dir>/analytics.db".
//
// Callbacks that complete later (the social client's initialisation, the cloud platform's
// dependency check) are delivered from the world's frame loop, on the main thread. The store is
// flushed every few seconds of unscaled time, and at pause and quit.
#include <functional>
#include <memory>
#include <string>

#include "platform/analytics/AppAnalyticsClient.h"
#include "platform/analytics/AttributionClient.h"
#include "platform/analytics/CloudAnalyticsClient.h"
#include "platform/analytics/EventStore.h"
#include "platform/analytics/SocialClient.h"

namespace Platform {
class World;
}

namespace Platform::Analytics {

constexpr float flushPeriod = 3.0f;  // unscaled seconds between stores of the buffer
constexpr const char* databaseName = "analytics.db";

struct Clients {
    std::unique_ptr<EventStore> store;
    std::unique_ptr<AttributionClient> attribution;
    std::unique_ptr<AppAnalyticsClient> app;
    std::unique_ptr<SocialClient> social;
    std::unique_ptr<CloudAnalyticsClient> cloud;
};

// The current world's clients: the local ones over an in-memory store unless replaced.
Clients& Current();
// Opens "<dir>/analytics.db" for the current world, replacing its store (and its local
// clients). False when the store runs in memory only.
bool OpenDefault(const std::string& dir);
// Replaces the clients of the current world (tests put their own).
void Use(Clients clients);
// Runs `fn` from the current world's frame loop on the next frame (main thread).
void Post(std::function<void()> fn);

}  // namespace Platform::Analytics
