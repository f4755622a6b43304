// Races pinned to the bit. The other race tests compare a run with another run (twice, on
// threads, in a child process), so a change that moves every race the same way passes them;
// this table holds what the simulator's races of these seeds and levels were, exactly.
//
// Each row is the race the simulator gives for `--simulate-races 60 --seed 1 --level 1-20`
// (race i has seed 1 + i and level 1 + i mod 20), through the simulator's own race function.
// The finish times are hex floats, so a row matches only the same bits; the trace is an FNV-1a
// hash of every frame's state of both cars (body position, rotation and velocity, track
// distance), so a change that moves a car anywhere in the race shows even where the finish
// times happen to come out the same.
//
// When a change moves these on purpose (a new driving rule, a different physics setting, a
// track piece added), the failure prints each row as it is now: check that the races still
// make sense (`blueprint-racer --simulate-races 200 --level 1-20` ends with no undecided race
// and no NaN), paste the printed rows over the table, and say in the commit message what
// changed the races and why. A speed change never moves them. The bits are those of the
// project's own build (GCC, x86-64, SSE arithmetic); a compiler that rounds or contracts
// differently (fused multiply-adds, another libm) moves them too and needs its own table.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/RaceSimulator.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Log.h"
#include "race/simulation/Motor.h"
#include "race/simulation/RaceCar.h"

namespace {

struct Golden {
    int seed;
    int level;
    int winner;
    int frames;
    const char* times;  // each car's finish time, "%a", or "-" for a car that did not finish
    int rescues;        // of both cars
    std::uint64_t trace;
};

// Regenerate: run the test and paste the rows it prints (see the top of this file).
constexpr Golden kTable[] = {
    {1, 1, 0, 1148, "0x1.322224p+5 0x1.322224p+5", 0, 0x086f15bc30b7d541ull},
    {21, 1, 0, 973, "0x1.01999ap+5 0x1.037778p+5", 0, 0x13929b3eb08dc207ull},
    {10, 10, 0, 1197, "0x1.3d5556p+5 0x1.3f3334p+5", 0, 0x303b8a04460bd2f6ull},
    {30, 10, 0, 1183, "0x1.39999ap+5 0x1.3b7778p+5", 0, 0x9c85abd1aaa1e6fbull},
    {20, 20, 0, 1218, "0x1.44cccep+5 0x1.44cccep+5", 0, 0x5bff1f1d8cb42ea2ull},
    {40, 20, 0, 1344, "0x1.666668p+5 0x1.666668p+5", 0, 0x860995ffdab2dfd1ull},
    // Races with rescues: a car put back on the track.
    {17, 17, 1, 1280, "0x1.555556p+5 0x1.555556p+5", 2, 0x6699eb43e7a5b7e4ull},
    {19, 19, 0, 1434, "0x1.6bbbbcp+5 0x1.7e6668p+5", 2, 0xaf9c3cc7c6d0c663ull},
};

class Fnv {
public:
    void Add(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) hash_ = (hash_ ^ p[i]) * 0x100000001b3ull;
    }
    void Add(float v) { Add(&v, sizeof v); }
    void Add(const Platform::Vector3& v) {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }
    void Add(const Platform::Quaternion& q) {
        Add(q.x);
        Add(q.y);
        Add(q.z);
        Add(q.w);
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

std::string Times(const Racer::RaceResult& r) {
    std::string out;
    char buf[32];
    for (const Racer::CarResult& c : r.cars) {
        if (c.time >= 0)
            std::snprintf(buf, sizeof buf, "%a", static_cast<double>(c.time));
        else
            std::snprintf(buf, sizeof buf, "-");
        out += (out.empty() ? "" : " ") + std::string(buf);
    }
    return out;
}

struct Raced {
    App::SimulatedRace race;
    std::uint64_t trace = 0;
};

Raced RaceOf(int seed, int level) {
    Platform::Log::SetConsole(false);
    Fnv fnv;
    Raced out;
    out.race = App::SimulateRace(seed, level, {}, [&fnv](float time, const std::vector<Racer::RaceCar*>& cars) {
        fnv.Add(time);
        for (const Racer::RaceCar* car : cars) {
            const Platform::Rigidbody& body = *car->motor->body;
            fnv.Add(body.position());
            fnv.Add(body.rotation());
            fnv.Add(body.velocity());
            fnv.Add(car->sample.distance);
        }
    });
    out.trace = fnv.value();
    return out;
}

std::string Row(const Raced& r) {
    int rescues = 0;
    for (const Racer::CarResult& c : r.race.result.cars) rescues += c.rescues;
    char buf[256];
    std::snprintf(buf, sizeof buf, "    {%d, %d, %d, %d, \"%s\", %d, 0x%016llxull},", r.race.seed, r.race.level,
                  r.race.result.winner, r.race.result.frames, Times(r.race.result).c_str(), rescues,
                  static_cast<unsigned long long>(r.trace));
    return buf;
}

}  // namespace

TEST(RaceGolden, TheSimulatorsRacesAreTheOnesPinned) {
    std::string now;
    bool same = true;
    for (const Golden& g : kTable) {
        const Raced r = RaceOf(g.seed, g.level);
        const std::string row = Row(r);
        now += row + "\n";
        char expected[256];
        std::snprintf(expected, sizeof expected, "    {%d, %d, %d, %d, \"%s\", %d, 0x%016llxull},", g.seed, g.level,
                      g.winner, g.frames, g.times, g.rescues, static_cast<unsigned long long>(g.trace));
        EXPECT_EQ(row, expected) << "seed " << g.seed << ", level " << g.level;
        same = same && row == expected;
        EXPECT_FALSE(r.race.result.nan) << "seed " << g.seed;
    }
    if (!same) ADD_FAILURE() << "the races now (for the table, after checking them):\n" << now;
}
