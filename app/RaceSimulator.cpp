#include "app/RaceSimulator.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <mutex>
#include <ostream>
#include <sstream>
#include <thread>
#include <vector>

#include "economy/Globals.h"
#include "merge/UpgradeStatus.h"
#include "platform/assets/Assets.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "race/management/RaceSystem.h"
#include "race/simulation/RaceKernel.h"
#include "scenes/Track/TrackKit.h"

namespace App {

namespace {

using Racer::RaceResult;

std::string Number(double v) {
    if (!std::isfinite(v)) return "null";
    std::ostringstream s;
    s.precision(6);
    s << v;
    return s.str();
}

std::string RaceLine(int seed, const RaceResult& r) {
    // The player's place: 1 when it finished first, else 2.
    const bool won = r.winner == 0;
    std::ostringstream s;
    s << "{\"seed\": " << seed << ", \"place\": " << (won ? 1 : 2) << ", \"winner\": \""
      << (won             ? "player"
          : r.winner == 1 ? "opponent"
                          : "none")
      << "\", \"times\": [";
    int rescues = 0;
    for (size_t i = 0; i < r.cars.size(); ++i) {
        s << (i ? ", " : "") << (r.cars[i].time < 0 ? "null" : Number(r.cars[i].time));
        rescues += r.cars[i].rescues;
    }
    s << "], \"rescues\": " << rescues << ", \"time\": " << Number(r.time)
      << ", \"nan\": " << (r.nan ? "true" : "false") << "}";
    return s.str();
}

}  // namespace

int SimulateRaces(const SimulationSettings& settings, std::ostream& out) {
    Platform::Log::SetConsole(false);
    const std::array<int, 3> tiers = Racer::UpgradeStatus::ForLevel(settings.level).tiers();
    Racer::RaceSettings race;
    race.tiers = tiers;
    race.opponentTiers = tiers;
    race.opponentFactor = settings.level == 1 ? Racer::RaceSystem::levelOneOpponentFactor : 1.0f;

    const int n = settings.races;
    std::vector<RaceResult> results(static_cast<size_t>(n));
    std::atomic<int> next{0};
    const auto start = std::chrono::steady_clock::now();
    // Each worker takes the next race; every race makes, steps and drops its own world on that
    // worker's thread, so nothing of one race is seen by another.
    auto work = [&] {
        Racer::RaceKit kit = Racer::Scenes::TrackKit();
        if (!settings.assetDir.empty()) {
            auto make = kit.makeEnvironment;
            kit.makeEnvironment = [make, dir = settings.assetDir](int seed) {
                Platform::World::Current().Get<Platform::Assets>().SetFolder(dir);
                return make(seed);
            };
        }
        for (int i; (i = next.fetch_add(1)) < n;)
            results[static_cast<size_t>(i)] = Racer::RaceKernel::Run(settings.seed + i, race, kit);
    };
    const int jobs = std::max(1, std::min(settings.jobs, std::max(n, 1)));
    std::vector<std::thread> threads;
    for (int j = 1; j < jobs; ++j) threads.emplace_back(work);
    work();
    for (auto& t : threads) t.join();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    int wins = 0, bad = 0, decided = 0;
    double raceTime = 0, carSeconds = 0;
    for (int i = 0; i < n; ++i) {
        const RaceResult& r = results[static_cast<size_t>(i)];
        out << RaceLine(settings.seed + i, r) << "\n";
        wins += r.winner == 0 ? 1 : 0;
        bad += r.nan ? 1 : 0;
        if (r.winner >= 0) {
            ++decided;
            raceTime += r.time;
        }
        carSeconds += r.time * static_cast<double>(r.cars.size());
    }
    // The level's economy beside the races, from the same formulas the workshop uses.
    float income = 0, partPrice = 0;
    {
        Platform::World economy;
        if (!settings.assetDir.empty()) economy.Get<Platform::Assets>().SetFolder(settings.assetDir);
        auto* globals = economy.CreateObject("Globals")->AddComponent<Racer::Globals>();
        income = globals->Income(settings.level);
        partPrice = globals->BuyPartsCost(settings.level);
    }
    out << "{\"races\": " << n << ", \"wins\": " << wins << ", \"level\": " << settings.level
        << ", \"income\": " << Number(income) << ", \"part_price\": " << Number(partPrice)
        << ", \"win_reward\": " << Number(Racer::RaceSystem::WinReward(income, settings.level))
        << ", \"lose_reward\": " << Number(Racer::RaceSystem::LoseReward(income))
        << ", \"mean_race_time\": " << Number(decided ? raceTime / decided : 0) << ", \"jobs\": " << jobs
        << ", \"wall_seconds\": " << Number(wall)
        << ", \"car_seconds_per_wall_second\": " << Number(wall > 0 ? carSeconds / wall : 0) << "}\n";
    out.flush();
    return bad ? 1 : 0;
}

}  // namespace App
