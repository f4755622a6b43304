// Reading outside JSON text: an object of n members (keyed and ordered) and arrays nested to the
// depth limit. The
// reported complexity should stay near O(n) (a keyed map costs a log factor on key comparisons);
// the ordered list the reader used before grew as O(n^2).
#include <benchmark/benchmark.h>

#include <string>

#include "platform/json/Json.h"

namespace {

std::string ObjectOf(int members) {
    std::string text = "{";
    for (int i = 0; i < members; ++i) {
        if (i) text += ",";
        text += "\"m" + std::to_string(i) + "\":" + std::to_string(i);
    }
    return text + "}";
}

void BM_ParseObjectOfManyMembers(benchmark::State& state) {
    const std::string text = ObjectOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Platform::Json::Document doc;
        std::string error;
        benchmark::DoNotOptimize(Platform::Json::Parse(text, doc, error));
        benchmark::DoNotOptimize(doc);
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseObjectOfManyMembers)->RangeMultiplier(4)->Range(1 << 10, 1 << 18)->Complexity();

// The ordered read (members kept in the text's order, repeats refused), as the analytics
// parameters are read back: near O(n) as well, where the ordered map's own insert was O(n^2).
void BM_ParseOrderedObjectOfManyMembers(benchmark::State& state) {
    const std::string text = ObjectOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Platform::Json::Value doc;
        std::string error;
        benchmark::DoNotOptimize(Platform::Json::ParseOrdered(text, doc, error));
        benchmark::DoNotOptimize(doc);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParseOrderedObjectOfManyMembers)->RangeMultiplier(4)->Range(1 << 10, 1 << 18)->Complexity();

void BM_RefuseTextNestedTooDeep(benchmark::State& state) {
    const std::string text(static_cast<size_t>(state.range(0)), '[');
    for (auto _ : state) {
        Platform::Json::Document doc;
        std::string error;
        benchmark::DoNotOptimize(Platform::Json::Parse(text, doc, error));
    }
}
BENCHMARK(BM_RefuseTextNestedTooDeep)->Arg(1 << 20);

}  // namespace
