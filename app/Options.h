#pragma once
// Command-line options of the game binary.
#include <optional>
#include <string>
#include <vector>

namespace App {

struct Options {
    bool headless = false;
    bool offscreen = false;
    int frames = -1;  // -1: until the window closes
    std::string dataDir;
    std::string assetDir;    // empty: BR_ASSET_DIR, else next to the executable
    std::string scene;       // development scenes ("Gallery", "Track")
    std::string screenshot;  // written after the last frame when offscreen
    std::optional<int> seed;
    bool aiVsAi = false;    // the Track scene: the AI drives both cars
    bool autoplay = false;  // the scripted player plays the workshop and races
    bool humanPace = false;  // --autoplay-pace human: a person's tapping and no adverts
    int autoplayTrace = 0;   // > 0: the scripted player's state as a JSON line every that many frames
    int width = 540;
    int height = 960;
    bool help = false;
    bool version = false;          // print the name and version, then exit
    bool analyticsReport = false;  // print what analytics.db holds, then exit
    std::string exportSave;        // write the saved game to this file and exit
    std::string importSave;        // replace the saved game by this file and exit
    bool frameStats = false;       // print frame times and peak memory as JSON at exit
    float renderScale = 0;         // 0: the renderer chooses by screen size
    int simulateRaces = -1;        // -1: no simulation; else run that many headless races and exit
    int jobs = 1;                  // worker threads of the simulation
    int levelLow = 1;              // the simulated races' levels: levelLow … levelHigh in turn
    int levelHigh = 1;
    bool levelGiven = false;
    // --print-formulas L1 L2: the formulas' values for levels L1 … L2, then exit
    int formulasLow = 0, formulasHigh = 0;
    bool printFormulas = false;
};

struct ParseResult {
    std::optional<Options> options;
    std::string error;  // set when options is empty
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string Usage();

}  // namespace App
