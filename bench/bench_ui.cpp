// Interface costs per frame: laying out and batching a busy screen, drawing it through GL
// offscreen (skipped when no GL context can be made), and laying out labels.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <string>

#include "platform/render/Display.h"
#include "platform/runtime/Screen.h"
#include "platform/runtime/World.h"
#include "platform/text/Font.h"
#include "platform/text/TextLayout.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRenderer.h"

using namespace Platform;
using namespace Platform::UI;

namespace {

// 500 elements: 50 panels of 9 images (sliced, filled, icons) and one label each, nested two deep.
void BuildScreen(int panels) {
    // GameObject::Create is given no world, so callers construct a World before calling this. Each
    // panel adds nine images and one label, ten graphics in all, so 50 panels make the 500
    // elements.
    auto* root = GameObject::Create("Canvas");
    root->AddComponent<Canvas>();
    for (int i = 0; i < panels; ++i) {
        auto* panel = GameObject::Create("Panel", &root->transform());
        auto* rt = panel->AddComponent<RectTransform>();
        // Both vertical anchors sit at 0, so sizeDelta.y is the panel's height. Rows start 40
        // units apart and are 36 high, leaving a gap of 4 between neighbours.
        rt->SetAnchors({0, 0}, {1, 0});
        rt->anchoredPosition = {0, 40.0f * i};
        rt->sizeDelta = {-40, 36};
        panel->AddComponent<CanvasGroup>()->alpha = 0.9f;
        for (int k = 0; k < 9; ++k) {
            auto* go = GameObject::Create("Image", &panel->transform());
            auto* img = go->AddComponent<Image>();
            auto& r = img->rectTransform();
            // Splits the panel into nine equal columns by fraction of its width: k = 4 spans 4/9
            // to 5/9. The negative sizeDelta below then makes each image 4 units smaller than its
            // cell both ways.
            r.SetAnchors({k / 9.0f, 0}, {(k + 1) / 9.0f, 1});
            r.sizeDelta = {-4, -4};
            // The remainder picks the kind of image: k = 0, 3, 6 are sliced, 1, 4, 7 filled and 2,
            // 5, 8 plain icons. Among the filled ones k = 4 is radial and the other two
            // horizontal, so every panel mixes the same kinds in the same order.
            if (k % 3 == 0) {
                img->sprite = Sprites::Get("rounded");
                img->type = Image::Type::Sliced;
            } else if (k % 3 == 1) {
                img->type = Image::Type::Filled;
                img->fillMethod = k == 4 ? Image::FillMethod::Radial360 : Image::FillMethod::Horizontal;
                img->fillAmount = 0.37f;
            } else {
                img->sprite = Sprites::Get("coin");
            }
        }
        auto* label = GameObject::Create("Label", &panel->transform())->AddComponent<Text>();
        // The size tag puts two font sizes in one label. The number changes with the panel, so the
        // strings differ: i = 0 gives $1000 and i = 1 gives $1037, each followed by a small K.
        label->text = "$" + std::to_string(1000 + i * 37) + "<size=10>K</size>";
        label->fontSize = 24;
        label->rectTransform().Stretch();
    }
}

void BM_LayoutAndBatch500Elements(benchmark::State& state) {
    Log::SetConsole(false);
    World world;
    BuildScreen(50);
    UIRenderer renderer;
    renderer.BuildBatches();  // bakes the font atlas outside the timing
    // Flips between 1 and 0 in the loop, so the widths run 1081, 1080, 1081 and no two
    // neighbouring iterations share a size.
    int flip = 0;
    for (auto _ : state) {
        // A resize every iteration forces every rectangle to be laid out again.
        Screen::SetSize(1080 + (flip ^= 1), 1920);
        renderer.BuildBatches();
        benchmark::DoNotOptimize(renderer.vertexCount());
    }
    // Read after the loop, so the three counters describe the last batch build and are not sums
    // over the iterations.
    state.counters["graphics"] = renderer.graphicCount();
    state.counters["vertices"] = static_cast<double>(renderer.vertexCount());
    state.counters["batches"] = static_cast<double>(renderer.batches().size());
}
BENCHMARK(BM_LayoutAndBatch500Elements)->Unit(benchmark::kMicrosecond);

// The same screen laid out, batched and drawn into a 1080x1920 offscreen frame, GL work
// included (glFinish).
void BM_LayoutAndDraw500Elements(benchmark::State& state) {
    Log::SetConsole(false);
    Display::Settings ds;
    ds.mode = Display::Mode::Offscreen;
    ds.width = 1080;
    ds.height = 1920;
    std::string why;
    auto display = Display::Open(ds, &why);
    // Without a display there is nothing to draw into and the code below would dereference null,
    // so the benchmark is marked as skipped and left before the timed loop.
    if (!display) {
        state.SkipWithError(("no GL context: " + why).c_str());
        return;
    }
    Screen::SetSize(display->width(), display->height());
    // Declared after display and before renderer. Locals are destroyed in reverse, so the renderer
    // goes first, then the world, and the display with its GL context last.
    World world;
    BuildScreen(50);
    UIRenderer renderer;
    renderer.Draw(display->width(), display->height());  // uploads outside the timing
    // Waits for the warm-up drawing to complete, so that none of it is still queued when the first
    // timed iteration starts.
    glFinish();
    int flip = 0;
    for (auto _ : state) {
        // Only the Screen width alternates, which forces a new layout. Draw still gets the
        // display's real size, so the target stays the same from frame to frame.
        Screen::SetSize(display->width() + (flip ^= 1), display->height());
        renderer.Draw(display->width(), display->height());
        // GL calls may return before their work is done. Waiting here charges each frame's drawing
        // to its own iteration.
        glFinish();
    }
    state.counters["graphics"] = renderer.graphicCount();
    state.counters["batches"] = static_cast<double>(renderer.batches().size());
}
BENCHMARK(BM_LayoutAndDraw500Elements)->Unit(benchmark::kMicrosecond);

void BM_Layout200Labels(benchmark::State& state) {
    Log::SetConsole(false);
    auto font = Font::Default();
    if (!font->valid()) {
        state.SkipWithError("DejaVu fonts are not installed");
        return;
    }
    std::vector<std::string> texts;
    // Four kinds of label take turns, covering line breaks, size tags and a long sentence. For
    // example i = 0 gives Engine over Tier 1, i = 1 gives Sell Back over $13.5K, and i = 3 ends in
    // x5. They are built before the loop, so string building is not timed.
    for (int i = 0; i < 200; ++i)
        texts.push_back(i % 4 == 0   ? "<size=30>Engine</size>\nTier " + std::to_string(i % 12 + 1)
                        : i % 4 == 1 ? "Sell Back\n<size=22>$" + std::to_string(i * 13) + ".5K</size>"
                        : i % 4 == 2 ? std::to_string(i % 2 + 1) + "<size=40>ND</size>"
                                     : "Watch an advert to claim your reward x" + std::to_string(i % 5 + 2));
    TextSettings s;
    s.fontSize = 40;
    s.extents = {300, 120};
    s.alignment = TextAnchor::MiddleCenter;
    LayoutText(*font, texts[0], s);  // bake outside the timing
    size_t quads = 0;
    for (auto _ : state) {
        // Reset on every pass, so the glyphs counter ends up as the quads of one pass over the 200
        // labels.
        quads = 0;
        for (const std::string& t : texts) quads += LayoutText(*font, t, s).quads.size();
        benchmark::DoNotOptimize(quads);
    }
    state.counters["glyphs"] = static_cast<double>(quads);
}
BENCHMARK(BM_Layout200Labels)->Unit(benchmark::kMicrosecond);

}  // namespace
