/*
 * Turns the command line into an Options value or an error message, and holds the usage text.
 * ParseOptions walks the arguments once, checking each value as it is read, and tests the
 * combinations of options only after the walk, so their order on the command line does not matter.
 * The first problem ends the parse and the partly filled options are dropped with it. Nothing is
 * printed or carried out here; the caller acts on the result.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace App {
namespace {
// The whole string has to be a decimal int: from_chars skips no blanks and takes no plus sign, and
// the end check turns down "12x". Empty text and values outside int's range fail too. With "12x",
// out has already become 12 when false is returned, so callers must not use it after a failure.
bool ToInt(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
// strtod returns 0 for empty text and leaves end at the start, which would pass the end check
// below, hence the test up front. strtod also reads "nan" and "inf"; isfinite turns these down,
// and for NaN that matters because the caller's range comparisons would both be false and let it
// through.
bool ToFloat(const std::string& s, float& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size() || !std::isfinite(v)) return false;
    out = static_cast<float>(v);
    return true;
}
// Far past any level a player reaches; the income formula leaves the float range near 260.
constexpr int kMaxLevel = 200;
constexpr int kMaxJobs = 256;
// "L" or "A-B" with 1 <= A <= B <= kMaxLevel.
bool ToLevels(const std::string& s, int& low, int& high) {
    // "5" gives 5 to 5 and "3-7" gives 3 to 7. The split is at the first dash, so "-5" leaves an
    // empty first half and fails, and "1-2-3" fails on its second half "2-3".
    const auto dash = s.find('-');
    if (dash == std::string::npos) {
        if (!ToInt(s, low)) return false;
        high = low;
    } else if (!ToInt(s.substr(0, dash), low) || !ToInt(s.substr(dash + 1), high)) {
        return false;
    }
    // Checked for both forms, so a single level is held to the same limits. A reversed range such
    // as "7-3" is refused, not swapped.
    return low >= 1 && high >= low && high <= kMaxLevel;
}
}  // namespace

std::string Usage() {
    return "usage: blueprint-racer [options]\n"
           "  --headless            run without a window (with --frames)\n"
           "  --frames N            run N frames, then exit\n"
           "  --data-dir DIR        keep the saved game in DIR\n"
           "  --asset-dir DIR       read the data assets from DIR\n"
           "  --offscreen           render without a display (with --screenshot)\n"
           "  --screenshot FILE     write a PNG of the last frame\n"
           "  --scene NAME          open a scene directly (Merge, Race, Gallery, Track, Services)\n"
           "  --seed S              seed for development scenes and the scripted player\n"
           "  --ai-vs-ai            the Track scene: the AI drives both cars\n"
           "  --autoplay            a scripted player plays the workshop and races; prints a JSON summary\n"
           "  --autoplay-pace P     fast (default: taps five times a second, watches every advert) or\n"
           "                        human (about a tap a second, a pause before each choice, no adverts)\n"
           "  --autoplay-trace N    with --autoplay: the workshop's state as a JSON line every N frames\n"
           "  --size WxH            window or offscreen size (default 540x960)\n"
           "  --analytics-report    summarise the stored analytics (with --data-dir), then exit\n"
           "  --frame-stats         print frame times and peak memory as one JSON line at exit\n"
           "  --render-scale F      draw the 3D world at F (0.25..1) of the screen size\n"
           "  --export-save FILE    write the saved game to FILE as JSON, then exit\n"
           "  --import-save FILE    replace the saved game by FILE (a backup is kept), then exit\n"
           "  --simulate-races N    run N headless AI-against-AI races, print one JSON line each\n"
           "                        and a summary, then exit (with --seed S, --jobs J, --level L)\n"
           "  --jobs J              worker threads of --simulate-races (default 1)\n"
           "  --level L | A-B       level of the simulated races, or levels A to B in turn (default 1)\n"
           "  --print-formulas A B  the balancing formulas for levels A to B as JSON lines, then exit\n"
           "  --version             print the name and version, then exit\n"
           "  --help                this text\n";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
    Options o;
    // Fetches the value after a flag and returns an error text, empty on success. It moves the
    // loop's own index forward, so the value is not read again as an option. The next argument is
    // taken whatever it looks like, which is what lets "--seed -5" work.
    auto need = [&](size_t& i, const std::string& flag, std::string& value) -> std::string {
        if (i + 1 >= args.size()) return "option " + flag + " needs a value";
        value = args[++i];
        // An empty folder or scene name would silently mean the default one.
        if (value.empty()) return "option " + flag + " needs a non-empty value";
        return {};
    };
    // A repeated option is no error: for one that takes a value, the later value replaces the
    // earlier.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string v, err;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--ai-vs-ai") {
            o.aiVsAi = true;
        } else if (a == "--offscreen") {
            o.offscreen = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--analytics-report") {
            o.analyticsReport = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--frames") {
            if (!(err = need(i, a, v)).empty()) return {std::nullopt, err};
            // 0 is a valid count and runs no frame at all. Negative counts are refused, which
            // keeps the default of -1 free to mean that no limit was given.
            if (!ToInt(v, o.frames) || o.frames < 0) return {std::nullopt, "--frames needs a count, got '" + v + "'"};
        } else if (a == "--autoplay-pace") {
            if (!(err = need(i, a, v)).empty()) return {std::nullopt, err};
            if (v != "fast" && v != "human") return {std::nullopt, "--autoplay-pace is fast or human, got '" + v + "'"};
            o.humanPace = v == "human";
        } else if (a == "--autoplay-trace") {
            if (!(err = need(i, a, v)).empty()) return {std::nullopt, err};
            if (!ToInt(v, o.autoplayTrace) || o.autoplayTrace <= 0)
                return {std::nullopt, "--autoplay-trace needs a count of frames, got '" + v + "'"};
        } else if (a == "--seed") {
            if (!(err = need(i, a, v)).empty()) return {std::nullopt, err};
            // Parsed into a local first, because o.seed is optional and has to stay empty unless a
            // seed was given: callers tell "no seed" from seed 0.
            int s = 0;
            if (!ToInt(v, s)) return {std::nullopt, "--seed needs an integer, got '" + v + "'"};
            o.seed = s;
        } else if (a == "--data-dir") {
            if (!(err = need(i, a, v)).empty()) return {std::nullopt, err};
            o.dataDir = v;
        } else if (a == "--asset-dir") {
            if (!(err = need(i, a, v)).empty()) return {std::nullopt, err};
            o.assetDir = v;
        } else if (a == "--scene") {
            if (!(err = need(i, a, v)).empty()) return {std::nullopt, err};
            o.scene = v;
        } else if (a == "--screenshot") {
            if (!(err = need(i, a, v)).empty()) return {std::nullopt, err};
            o.screenshot = v;
        } else if (a == "--size") {
            if (!(err = need(i, a, v)).empty()) return {std::nullopt, err};
            const auto x = v.find('x');
            // "540x960" splits at the first x into 540 and 960. "1x2x3" fails because "2x3" is no
            // int, and a missing number on either side fails as empty text.
            if (x == std::string::npos || !ToInt(v.substr(0, x), o.width) || !ToInt(v.substr(x + 1), o.height) ||
                o.width <= 0 || o.height <= 0)
                return {std::nullopt, "--size needs WIDTHxHEIGHT, got '" + v + "'"};
        } else if (a == "--frame-stats") {
            o.frameStats = true;
        } else if (a == "--render-scale") {
            if (!(err = need(i, a, v)).empty()) return {std::nullopt, err};
            // The lower bound also keeps out 0, which in Options means that the renderer chooses
            // the scale.
            if (!ToFloat(v, o.renderScale) || o.renderScale < 0.25f || o.renderScale > 1.0f)
                return {std::nullopt, "--render-scale needs a number from 0.25 to 1, got '" + v + "'"};
        } else if (a == "--export-save") {
            if (!(err = need(i, a, v)).empty()) return {std::nullopt, err};
            o.exportSave = v;
        } else if (a == "--import-save") {
            if (!(err = need(i, a, v)).empty()) return {std::nullopt, err};
            o.importSave = v;
        } else if (a == "--simulate-races") {
            if (!(err = need(i, a, v)).empty()) return {std::nullopt, err};
            if (!ToInt(v, o.simulateRaces) || o.simulateRaces < 1)
                return {std::nullopt, "--simulate-races needs a count of 1 or more, got '" + v + "'"};
        } else if (a == "--jobs") {
            if (!(err = need(i, a, v)).empty()) return {std::nullopt, err};
            if (!ToInt(v, o.jobs) || o.jobs < 1 || o.jobs > kMaxJobs)
                return {std::nullopt,
                        "--jobs needs a count from 1 to " + std::to_string(kMaxJobs) + ", got '" + v + "'"};
        } else if (a == "--level") {
            if (!(err = need(i, a, v)).empty()) return {std::nullopt, err};
            if (!ToLevels(v, o.levelLow, o.levelHigh))
                return {std::nullopt, "--level needs a level or a range A-B from 1 to " + std::to_string(kMaxLevel) +
                                          ", got '" + v + "'"};
            // "--level 1" leaves both levels at their defaults, so the values alone cannot show
            // that the option was used; the check after the loop needs this flag.
            o.levelGiven = true;
        } else if (a == "--print-formulas") {
            std::string v2;
            // Two calls take two arguments in turn; the second runs only if the first succeeded.
            // Their own error texts are replaced by one that names both levels.
            if (!(err = need(i, a, v)).empty() || !(err = need(i, a, v2)).empty())
                return {std::nullopt, "--print-formulas needs two levels"};
            // Joining the two as "A-B" reuses the range check: "3" and "7" become "3-7". A
            // negative second level gives "3--7", read as 3 to -7 and refused.
            if (!ToLevels(v + "-" + v2, o.formulasLow, o.formulasHigh))
                return {std::nullopt, "--print-formulas needs two levels A <= B from 1 to " +
                                          std::to_string(kMaxLevel) + ", got '" + v + " " + v2 + "'"};
            o.printFormulas = true;
        } else {
            return {std::nullopt, "unknown option '" + a + "'"};
        }
    }
    // Neither mode has a window to close, so a run without a frame count would have no such way to
    // end. A negative count here means --frames was absent.
    if (o.headless && o.frames < 0) return {std::nullopt, "--headless needs --frames N"};
    if (o.offscreen && o.frames < 0) return {std::nullopt, "--offscreen needs --frames N"};
    if (!o.exportSave.empty() && !o.importSave.empty())
        return {std::nullopt, "--export-save and --import-save exclude each other"};
    // A negative simulateRaces means the option was absent, since the parser accepts only 1 or
    // more.
    if (o.simulateRaces < 0 && (o.jobs != 1 || o.levelGiven))
        return {std::nullopt, "--jobs and --level go with --simulate-races"};
    if (o.headless && o.offscreen) return {std::nullopt, "--headless and --offscreen exclude each other"};
    return {o, {}};
}

}  // namespace App
