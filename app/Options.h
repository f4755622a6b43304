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
    std::string scene;       // development scenes ("Gallery", "Track")
    std::string screenshot;  // written after the last frame when offscreen
    std::optional<int> seed;
    bool autoplay = false;  // the scripted player plays the workshop
    int width = 540;
    int height = 960;
    bool help = false;
};

struct ParseResult {
    std::optional<Options> options;
    std::string error;  // set when options is empty
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string Usage();

}  // namespace App
