// Flushing the preference store to its SQLite file: 100 changed keys per flush, the way a
// save of the whole workshop plus the smaller owners' keys lands at once.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/prefs/SqlitePrefsStore.h"
#include "platform/runtime/Log.h"

namespace {

// Holds a unique folder for one run of the benchmark and deletes it at the end. An empty path
// means creation failed, so callers must test it before use.
struct TempFolder {
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "br-bench-prefs-XXXXXX").string();
        // mkdtemp overwrites the XXXXXX in place, so pattern names a real folder only once the
        // call has succeeded.
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~TempFolder() {
        // The error_code overload reports a failed removal here instead of throwing out of the
        // destructor.
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

void BM_FlushHundredChangedKeys(benchmark::State& state) {
    Platform::Log::SetConsole(false);
    TempFolder dir;
    if (dir.path.empty()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    // Declared after dir, so the store is destroyed before its folder is removed.
    Platform::SqlitePrefsStore store((dir.path / "prefs.db").string());
    if (!store.persistent()) {
        state.SkipWithError("store is not on disk");
        return;
    }
    std::vector<std::string> keys;
    for (int i = 0; i < 100; ++i) keys.push_back("Bench.key" + std::to_string(i));
    const std::string record = R"({"costs":[{"value":1250.5,"_unit":0}],"items":[{"type":1,"tier":4}]})";

    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A new round changes every value, so no flush repeats the last one: key 0 goes from 100
        // to 200, key 1 from 1.25 to 2.25.
        ++round;
        for (int i = 0; i < 100; ++i) {
            // Mixes the types: 34 ints, 33 floats and 33 strings.
            switch (i % 3) {
                case 0:
                    store.SetInt(keys[i], round * 100 + i);
                    break;
                case 1:
                    store.SetFloat(keys[i], static_cast<float>(round) + i * 0.25f);
                    break;
                default:
                    store.SetString(keys[i], record + std::to_string(round));
                    break;
            }
        }
        state.ResumeTiming();
        if (!store.Flush()) {
            state.SkipWithError("flush failed");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_FlushHundredChangedKeys)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
