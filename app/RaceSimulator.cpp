/*
 * Runs races without a window, spread over worker threads, and reports them as JSON lines.
 * RunSimulation starts the batch, SimulateRaces hands race numbers to the workers, and
 * SimulateRace derives settings and track from the level and runs the kernel. Results come back to
 * the calling thread in race order however the threads finish, so the race lines do not depend on
 * the number of jobs. Seed and level follow from the race's number alone.
 */
#include "app/RaceSimulator.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <ostream>
#include <thread>

#include "economy/Globals.h"
#include "platform/assets/Assets.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/World.h"
#include "race/simulation/RaceEnvironment.h"
#include "scenes/Track/TrackKit.h"
#include "scenes/Track/TrackScene.h"
#include "world/Environment.h"

namespace App {

namespace {

std::string Number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", static_cast<double>(v));
    return buf;
}

// A car's time, or null when it did not finish.
std::string Time(float t) {
    return t >= 0 ? Number(t) : std::string("null");
}

// Simulated seconds of every car together: each car is stepped for the whole race.
double CarSeconds(const Racer::RaceResult& r) {
    return static_cast<double>(r.time) * static_cast<double>(r.cars.size());
}

}  // namespace

Racer::RaceKit KitFor(int level, const std::string& assetDir) {
    Racer::RaceKit kit = Racer::Scenes::TrackKit();
    // Level and folder are captured by value: the kernel calls this after KitFor has returned,
    // when a reference to its parameters would no longer hold.
    kit.makeEnvironment = [level, assetDir](int seed) {
        // The run's world is current here and new: it is told the asset folder the game was
        // given before anything reads an asset.
        if (!assetDir.empty()) Platform::World::Current().Get<Platform::Assets>().SetFolder(assetDir);
        // The folder has to be set before this call and the load below.
        Racer::RaceEnvironment* env = Racer::Scenes::MakeTrackSet(seed);
        env->environment = Racer::Environment::Load(PlaceOf(level));
        return env;
    };
    return kit;
}

// With levels 3 to 5, races 0, 1, 2, 3 get levels 3, 4, 5, 3. A span of at least 1 keeps the
// remainder from dividing by zero when levelHigh is below levelLow.
int LevelOf(const SimulationConfig& config, int index) {
    const int span = std::max(config.levelHigh - config.levelLow + 1, 1);
    return config.levelLow + index % span;
}

// Environment::count levels in a row share a place, and the list starts again after its last one.
// Were there 10 levels to a place and 3 places, levels 1 to 10 would get the first, and level 31
// would give (31 - 1) / 10 = 3, which wraps to the first again.
const char* PlaceOf(int level) {
    constexpr int places = static_cast<int>(std::size(Racer::Scenes::kPlaces));
    const int placeID = (std::max(level, 1) - 1) / Racer::Environment::count;
    return Racer::Scenes::kPlaces[placeID % places];
}

Racer::RaceSettings SettingsFor(int level) {
    Racer::RaceSettings s;
    s.opponentTiers = Racer::Globals::PowerPerLevel(level);
    // Both sides get the same tiers, so level 1's lower opponentFactor is the one difference set
    // here between them.
    s.tiers = s.opponentTiers;
    s.opponentFactor = level == 1 ? 0.92f : 1.0f;
    s.traffic = true;
    // Both times are wanted (race time by place); the first car to finish still wins.
    s.finishAll = true;
    return s;
}

SimulatedRace SimulateRace(int seed, int level, const std::string& assetDir,
                           const std::function<void(float, const std::vector<Racer::RaceCar*>&)>& observe) {
    SimulatedRace race;
    race.seed = seed;
    race.level = level;
    // The generator is this thread's: seeded per race, so a race draws the same numbers
    // whichever thread runs it and whatever ran there before.
    Platform::Random::InitState(seed);
    Racer::RaceSettings settings = SettingsFor(level);
    settings.observe = observe;
    race.result = Racer::RaceKernel::Run(seed, settings, KitFor(level, assetDir));
    return race;
}

std::vector<SimulatedRace> SimulateRaces(const SimulationConfig& config,
                                         const std::function<void(const SimulatedRace&)>& onRace) {
    const int count = std::max(config.races, 0);
    // Sized before any thread starts and never resized, so a worker can fill one element while the
    // caller reads another that is finished.
    std::vector<SimulatedRace> races(static_cast<size_t>(count));
    std::vector<char> done(static_cast<size_t>(count), 0);
    std::mutex mutex;
    std::condition_variable ended;
    std::atomic<int> next{0};

    auto work = [&] {
        // The atomic increment gives each index to exactly one worker, and a slow race holds up no
        // other worker. Each worker stops at its first index past the end.
        for (int i = next++; i < count; i = next++) {
            SimulatedRace race = SimulateRace(config.seed + i, LevelOf(config, i), config.assetDir);
            // The lock is taken after the race has run, so it covers only the storing of the
            // result and the races themselves run in parallel.
            std::lock_guard lock(mutex);
            races[static_cast<size_t>(i)] = std::move(race);
            done[static_cast<size_t>(i)] = 1;
            // One wake-up is enough, as only the calling thread waits.
            ended.notify_one();
        }
    };

    // More threads than races would have nothing to do: 8 jobs for 3 races start 3 threads. With
    // no races, one worker starts and ends at once.
    const int jobs = std::clamp(config.jobs, 1, std::max(count, 1));
    std::vector<std::thread> workers;
    for (int j = 0; j < jobs; ++j) workers.emplace_back(work);
    for (int reported = 0; reported < count; ++reported) {
        std::unique_lock lock(mutex);
        // Waits for this particular race. If race 1 ends before race 0, its flag is already set
        // when its turn comes and the wait returns at once.
        ended.wait(lock, [&] { return done[static_cast<size_t>(reported)] != 0; });
        lock.unlock();
        // Called without the lock, so slow output does not block the workers, and on the calling
        // thread only, so the callback needs no locking of its own. The worker no longer touches
        // an element once its flag is set.
        if (onRace) onRace(races[static_cast<size_t>(reported)]);
    }
    // The workers use this function's locals by reference, so they have to end before it returns.
    for (auto& w : workers) w.join();
    return races;
}

std::string RaceLine(const SimulatedRace& race) {
    const Racer::RaceResult& r = race.result;
    // Winner is an index into the cars, with the player at 0, and negative when nobody won. Winner
    // 1 therefore gives place 2 and "opponent"; no winner gives place 0.
    const int place = r.winner < 0 ? 0 : (r.winner == 0 ? 1 : 2);
    const char* winner = r.winner < 0 ? "none" : (r.winner == 0 ? "player" : "opponent");
    std::string times;
    int rescues = 0;
    for (const Racer::CarResult& c : r.cars) {
        times += (times.empty() ? "" : ", ") + Time(c.time);
        rescues += c.rescues;
    }
    return "{\"seed\": " + std::to_string(race.seed) + ", \"level\": " + std::to_string(race.level) +
           ", \"place\": " + std::to_string(place) + ", \"winner\": \"" + winner + "\", \"times\": [" + times +
           "], \"rescues\": " + std::to_string(rescues) + ", \"nan\": " + (r.nan ? "true" : "false") + "}";
}

std::string SummaryLine(const std::vector<SimulatedRace>& races, double wallSeconds, int jobs) {
    int wins = 0, decided = 0, bad = 0, sameFrame = 0;
    double raceTime = 0, carSeconds = 0;
    for (const SimulatedRace& race : races) {
        const Racer::RaceResult& r = race.result;
        // Counted before undecided races are skipped, because their cars were simulated too; the
        // same goes for the NaN count. The mean race time covers decided races only, using the
        // winner's time: wins at 50 and 60 seconds give 55.000.
        carSeconds += CarSeconds(r);
        if (r.nan) ++bad;
        if (r.winner < 0) continue;
        ++decided;
        if (r.winner == 0) ++wins;
        // Both cars over the line in one frame: the kernel gives such a race to the first car.
        if (r.cars.size() > 1 && r.cars[0].time >= 0 && r.cars[0].time == r.cars[1].time) ++sameFrame;
        raceTime += r.cars[static_cast<size_t>(r.winner)].time;
    }
    // Simulation speed: a 60-second race of two cars is 120 car-seconds, and finished in 2 wall
    // seconds it gives 60.0.
    const double perSecond = wallSeconds > 0 ? carSeconds / wallSeconds : 0;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.1f", perSecond);
    return "{\"summary\": true, \"races\": " + std::to_string(races.size()) + ", \"wins\": " + std::to_string(wins) +
           ", \"undecided\": " + std::to_string(static_cast<int>(races.size()) - decided) +
           ", \"nan_races\": " + std::to_string(bad) + ", \"same_frame_finishes\": " + std::to_string(sameFrame) +
           ", \"mean_race_time\": " + Number(decided ? static_cast<float>(raceTime / decided) : 0.0f) +
           ", \"car_seconds\": " + Number(static_cast<float>(carSeconds)) +
           ", \"wall_seconds\": " + Number(static_cast<float>(wallSeconds)) + ", \"jobs\": " + std::to_string(jobs) +
           ", \"car_seconds_per_second\": " + buf + "}";
}

int RunSimulation(const SimulationConfig& config, std::ostream& out, std::ostream& err) {
    // The lines on `out` are the output; the races' own log lines would mix into them. Warnings
    // and errors still reach `err`, one whole line at a time from any thread.
    Platform::Log::SetConsole(false);
    std::mutex errMutex;
    const int listener = Platform::Log::AddListener([&](Platform::Log::Level level, const std::string& text) {
        if (level == Platform::Log::Level::Info || level == Platform::Log::Level::Debug) return;
        std::lock_guard lock(errMutex);
        err << "blueprint-racer: " << text << "\n";
    });
    const auto start = std::chrono::steady_clock::now();
    bool allGood = true;
    const std::vector<SimulatedRace> races = SimulateRaces(config, [&](const SimulatedRace& race) {
        out << RaceLine(race) << std::endl;
        // One undecided or NaN race is enough to make the exit code 1, but the remaining races
        // still run and are reported.
        if (race.result.winner < 0 || race.result.nan) allGood = false;
    });
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The same clamp as in SimulateRaces, so the summary names the number of threads that ran, not
    // the number asked for.
    out << SummaryLine(races, wall, std::clamp(config.jobs, 1, std::max(config.races, 1))) << std::endl;
    // The listener refers to the local mutex and to err, so it has to be gone before this function
    // returns.
    Platform::Log::RemoveListener(listener);
    return allGood ? 0 : 1;
}

}  // namespace App
