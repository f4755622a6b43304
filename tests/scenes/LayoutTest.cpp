// Every scene's interface holds on every screen shape the game meets, from a tall phone to a
// landscape desktop window: each shown control and text lies on the screen, no two controls a
// finger can reach overlap, text is big enough to read, the workshop's grid is seen whole and
// uncovered, the labels drawn over the 3D world lie under no control, panel or text, and the
// tutorial's bubble and hand cover none of what they explain.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "merge/MergeCell.h"
#include "merge/MergeSystem.h"
#include "platform/ads/AdSdk.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/render/TextMesh.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Screen.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "race/management/RaceSelect.h"
#include "save/SaveSystem.h"
#include "scenes/Scenes.h"
#include "services/Consent.h"
#include "tutorial/Tutorial.h"
#include "tutorial/TutorialScreen.h"
#include "ui/Dialogs.h"
#include "ui/TapButton.h"
#include "ui/TouchGuard.h"
#include "ui/TouchReceiver.h"
#include "ui/TouchSink.h"
#include "world/SceneNames.h"

using namespace Racer;
using Platform::PlayerPrefs;
using Platform::Transform;
using Platform::Vector2;
using Platform::UI::Rect;

namespace {

struct Shape {
    int width, height;
};
// 9:16 at two densities, a tall phone, a tablet, 16:9 and 16:10 windows.
const Shape kShapes[] = {{540, 960}, {1080, 1920}, {540, 1170}, {768, 1024}, {720, 1000},
                         {1280, 720}, {960, 540},  {900, 600},  {1280, 800}};

// Text this many pixels high at 540 x 960; the interface scales with its column's width.
constexpr float kMinTextAt540 = 14;
constexpr float kSlack = 1.5f;  // pixels: rounding of rectangles

std::string Describe(const Transform& t) {
    std::string path = t.gameObject().name;
    for (const Transform* p = t.parent(); p; p = p->parent()) path = p->gameObject().name + "/" + path;
    return path;
}
std::string Describe(const Rect& r) {
    return "(" + std::to_string(static_cast<int>(r.x)) + "," + std::to_string(static_cast<int>(r.y)) + " " +
           std::to_string(static_cast<int>(r.width)) + "x" + std::to_string(static_cast<int>(r.height)) + ")";
}

bool IsAncestor(const Transform& a, const Transform& b) {
    for (const Transform* p = &b; p; p = p->parent())
        if (p == &a) return true;
    return false;
}

float Overlap(const Rect& a, const Rect& b, float* h = nullptr) {
    const float w = std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x);
    const float hh = std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y);
    if (h) *h = hh;
    return std::min(w, hh);
}

bool OnScreen(const Rect& r) {
    const Vector2 s = Platform::Screen::size();
    return r.x >= -kSlack && r.y >= -kSlack && r.xMax() <= s.x + kSlack && r.yMax() <= s.y + kSlack;
}

// Drawn: active, every panel above it drawing, not faded out, not shrunk to nothing.
bool Shown(Platform::Behaviour& b) {
    if (!b.isActiveAndEnabled()) return false;
    for (const Transform* t = &b.transform(); t; t = t->parent()) {
        if (auto* c = t->gameObject().GetComponent<Platform::UI::Canvas>(); c && !c->enabled()) return false;
        if (std::abs(t->localScale.x) < 0.05f || std::abs(t->localScale.y) < 0.05f) return false;
    }
    return Platform::UI::CanvasGroup::GroupAlpha(b.transform()) > 0.05f;
}

struct Control {
    TouchReceiver* receiver;
    Platform::UI::RectTransform* area;
    Rect bounds;
};
struct Label {
    Platform::UI::Text* text;
    Rect ink;       // the glyphs' bounds on the screen
    float pixels;   // the smallest type size drawn, in screen pixels
    float minimum;  // the least it may be on this screen
};

// A miniature (a subtree drawn at under half its size: the services page's adverts, the
// gallery's sheet of the panel blocks, kept small so the world stays in view) is a picture of
// other screens, not text to read at its size; it must still lie on the screen.
bool InMiniature(const Transform& t) {
    for (const Transform* p = &t; p; p = p->parent()) {
        if (p->gameObject().GetComponent<Platform::UI::Canvas>() && !p->parent()) break;
        if (std::abs(p->localScale.x) < 0.5f || std::abs(p->localScale.y) < 0.5f) return true;
    }
    return false;
}

// The screen bounds of the glyphs as laid out in the label's rectangle.
Rect InkBounds(Platform::UI::Text& t) {
    Platform::UI::RectTransform& rt = t.rectTransform();
    const Rect rect = rt.rect();
    const float ppu = rt.transform().lossyScale().x;
    const auto& layout = t.Layout(rect, ppu);
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const auto& q : layout.quads) {
        for (const Vector2 corner : {q.min, q.max}) {
            const Platform::Vector3 w = rt.transform().TransformPoint(Platform::Vector3(corner + rect.min(), 0));
            x0 = std::min(x0, w.x), y0 = std::min(y0, w.y), x1 = std::max(x1, w.x), y1 = std::max(y1, w.y);
        }
    }
    if (x1 < x0) return rt.WorldBounds();
    return {x0, y0, x1 - x0, y1 - y0};
}

float TypePixels(Platform::UI::Text& t) {
    Platform::UI::RectTransform& rt = t.rectTransform();
    const auto& layout = t.Layout(rt.rect(), rt.transform().lossyScale().x);
    float size = layout.fontSize;
    static const std::regex tag(R"(<size=(\d+)>)");
    for (auto it = std::sregex_iterator(t.text.begin(), t.text.end(), tag); it != std::sregex_iterator(); ++it)
        size = std::min(size, std::stof((*it)[1].str()));
    return size * std::abs(rt.transform().lossyScale().y);
}

bool Readable(const std::string& s) {
    static const std::regex markup(R"(<[^>]*>)");
    const std::string plain = std::regex_replace(s, markup, "");
    return std::any_of(plain.begin(), plain.end(), [](unsigned char c) { return !std::isspace(c); });
}

// A label in the 3D world as the front-most camera that draws its layer shows it; none when no
// camera shows it or it lies behind the camera.
std::optional<Rect> WorldLabelBounds(Platform::TextMesh& t) {
    Platform::Camera* cam = nullptr;
    for (Platform::Camera* c : Platform::Camera::allCameras())
        if (!c->targetTexture && (c->cullingMask >> t.gameObject().layer & 1)) cam = c;
    if (!cam) return std::nullopt;
    const Platform::Bounds b = t.bounds();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (int k = 0; k < 8; ++k) {
        const Platform::Vector3 corner = b.center + Platform::Vector3(k & 1 ? b.extents.x : -b.extents.x,
                                                                      k & 2 ? b.extents.y : -b.extents.y,
                                                                      k & 4 ? b.extents.z : -b.extents.z);
        const Platform::Vector3 p = cam->WorldToScreenPoint(corner);
        if (p.z <= 0) return std::nullopt;
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

bool InDialog(const Transform& t) {
    for (const Transform* p = &t; p; p = p->parent())
        if (Dialogs::IsOpen(p->gameObject())) return true;
    return false;
}

// A panel: a drawn interface plate of the workshop's own, smaller than half the screen. A dialog
// (the privacy question, the welcome back) covers the world on purpose while it is answered.
bool IsPanel(Platform::UI::Image& img, const Rect& r) {
    const Vector2 s = Platform::Screen::size();
    return img.color.a >= 0.1f && r.width * r.height < 0.5f * s.x * s.y && !InDialog(img.transform());
}

class Layout {
public:
    explicit Layout(Platform::World& world) {
        std::vector<TouchReceiver*> blockers;
        for (TouchReceiver* r : world.FindObjectsOfType<TouchReceiver>()) {
            if (!Shown(*r)) continue;
            const bool blocker = dynamic_cast<TouchSink*>(r) || dynamic_cast<TouchGuard*>(r);
            Platform::UI::RectTransform* area =
                r->responsiveArea ? r->responsiveArea.get() : r->GetComponent<Platform::UI::RectTransform>();
            if (!area) continue;
            r->depth = r->ComputeDepth();
            if (blocker) {
                blockers.push_back(r);
                blockerBounds.push_back(area->WorldBounds());
            } else {
                controls.push_back({r, area, area->WorldBounds()});
            }
        }
        // A control under a shield nearer the front cannot be reached, and so cannot be mistaken.
        controls.erase(std::remove_if(controls.begin(), controls.end(),
                                      [&](const Control& c) {
                                          for (size_t i = 0; i < blockers.size(); ++i)
                                              if (blockers[i]->depth > c.receiver->depth &&
                                                  blockerBounds[i].Contains(c.bounds.center()))
                                                  return true;
                                          return false;
                                      }),
                       controls.end());
        for (auto* t : world.FindObjectsOfType<Platform::UI::Text>()) {
            if (!Shown(*t) || !Readable(t->text) || t->color.a < 0.05f) continue;
            // Whatever panel it is on, text scales as the portrait column would on this screen.
            const float column = Platform::UI::Canvas::ColumnFor(Platform::Screen::size(), 9.0f / 16.0f).width;
            const float minimum = InMiniature(t->transform()) ? 0 : kMinTextAt540 * column / 540.0f - 0.5f;
            labels.push_back({t, InkBounds(*t), TypePixels(*t), minimum});
        }
        for (auto* t : world.FindObjectsOfType<Platform::TextMesh>()) {
            if (!t->isActiveAndEnabled() || !Readable(t->text) || t->color.a < 0.05f || t->empty()) continue;
            if (auto r = WorldLabelBounds(*t)) worldLabels.push_back({t, *r});
        }
        for (auto* img : world.FindObjectsOfType<Platform::UI::Image>()) {
            if (!Shown(*img)) continue;
            const Rect r = img->rectTransform().WorldBounds();
            if (IsPanel(*img, r)) panels.push_back({img, r});
        }
    }

    void ExpectHolds() const {
        for (const Control& c : controls)
            EXPECT_TRUE(OnScreen(c.bounds)) << Describe(c.receiver->transform()) << " " << Describe(c.bounds)
                                            << " lies off the screen";
        for (size_t i = 0; i < controls.size(); ++i)
            for (size_t j = i + 1; j < controls.size(); ++j) {
                const Control &a = controls[i], &b = controls[j];
                if (IsAncestor(a.receiver->transform(), b.receiver->transform()) ||
                    IsAncestor(b.receiver->transform(), a.receiver->transform()) || a.area == b.area)
                    continue;
                EXPECT_LE(Overlap(a.bounds, b.bounds), kSlack)
                    << Describe(a.receiver->transform()) << " " << Describe(a.bounds) << " overlaps "
                    << Describe(b.receiver->transform()) << " " << Describe(b.bounds);
            }
        for (const Label& l : labels) {
            EXPECT_TRUE(OnScreen(l.ink)) << Describe(l.text->transform()) << " \"" << l.text->text << "\" "
                                         << Describe(l.ink) << " lies off the screen";
            EXPECT_GE(l.pixels, l.minimum) << Describe(l.text->transform()) << " \"" << l.text->text << "\" is "
                                         << l.pixels << " px high";
        }
    }

    // No label over the world lies under a control, a panel or a text of the interface, where it
    // could not be read.
    void ExpectWorldLabelsClear() const {
        for (const auto& [text, r] : worldLabels) {
            for (const Control& c : controls)
                if (!InDialog(c.receiver->transform()))
                    EXPECT_LE(Overlap(r, c.bounds), kSlack) << "the world label \"" << text->text << "\" " << Describe(r)
                                                        << " lies under " << Describe(c.receiver->transform()) << " "
                                                        << Describe(c.bounds);
            for (const Label& l : labels)
                if (!InDialog(l.text->transform()))
                    EXPECT_LE(Overlap(r, l.ink), kSlack) << "the world label \"" << text->text << "\" " << Describe(r)
                                                         << " lies under the text \"" << l.text->text << "\" "
                                                         << Describe(l.ink);
            for (const auto& [img, pr] : panels)
                EXPECT_LE(Overlap(r, pr), kSlack) << "the world label \"" << text->text << "\" " << Describe(r)
                                                  << " lies under " << Describe(img->transform()) << " "
                                                  << Describe(pr);
        }
    }

    std::vector<Control> controls;
    std::vector<Rect> blockerBounds;
    std::vector<Label> labels;
    std::vector<std::pair<Platform::TextMesh*, Rect>> worldLabels;
    std::vector<std::pair<Platform::UI::Image*, Rect>> panels;
};

class LayoutTest : public ::testing::TestWithParam<Shape> {
protected:
    static constexpr float frame = 1.0f / 30.0f;

    void SetUp() override {
        Platform::Log::SetConsole(false);
        PlayerPrefs::Use(nullptr);
        Platform::Random::InitState(5);
        Platform::Time::SetUtcClock([] { return std::int64_t{1'800'000'000}; });
        Platform::Ads::SetUnattended(true);
        PlayerPrefs::SetInt(Consent::key, 1);
    }
    void TearDown() override {
        Platform::Time::ResetUtcClock();
        PlayerPrefs::Use(nullptr);
    }
    void Frames(Platform::World& world, int n) {
        for (int i = 0; i < n; ++i) world.Step(frame);
    }
    // Builds `scene` at the shape, lets it settle, then checks it.
    void Check(const std::string& what, const std::string& scene,
               const std::function<void(Platform::World&)>& then = nullptr) {
        SCOPED_TRACE(what + " at " + std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height));
        Platform::Screen::SetSize(GetParam().width, GetParam().height);
        Platform::Input::Attach(world);
        Scenes::Boot boot;
        boot.scene = scene;
        ASSERT_TRUE(Scenes::Start(world, boot));
        Frames(world, 45);
        if (then) then(world);
        Layout(world).ExpectHolds();
        if (scene == SceneNames::Merge) ExpectGridInView(world);
        // The versus panel covers the whole workshop on purpose, its world labels with it.
        auto* select = world.FindObjectOfType<RaceSelect>();
        if (scene == SceneNames::Merge && !(select && select->matching())) Layout(world).ExpectWorldLabelsClear();
        ExpectTutorialCoversNothing(world);
    }

    // Every cell is on the screen, and no control lies over it (unless the versus panel, which
    // covers the whole workshop, is open).
    void ExpectGridInView(Platform::World& world) {
        auto* grid = world.FindObjectOfType<MergeSystem>();
        ASSERT_TRUE(grid && grid->mergeCam);
        auto* select = world.FindObjectOfType<RaceSelect>();
        Layout layout(world);
        if (select && select->matching()) layout.controls.clear();
        for (MergeCell* cell : grid->Cells()) {
            const Platform::Vector3 c = cell->transform().position();
            const float half = 0.6f;
            const auto a = grid->mergeCam->WorldToScreenPoint(c + Platform::Vector3(-half, 0, -half));
            const auto b = grid->mergeCam->WorldToScreenPoint(c + Platform::Vector3(half, 0, half));
            const Rect r{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
            EXPECT_TRUE(OnScreen(r)) << "cell " << Describe(cell->transform()) << " " << Describe(r);
            for (const Control& ctl : layout.controls)
                EXPECT_LE(Overlap(r, ctl.bounds), 4.0f) << Describe(ctl.receiver->transform()) << " "
                                                        << Describe(ctl.bounds) << " covers the cell at "
                                                        << Describe(r);
        }
    }

    // The bubble and the hand of the shown step lie over no text but their own and the hand's
    // control's, and the bubble over no control.
    void ExpectTutorialCoversNothing(Platform::World& world) {
        auto* screen = world.FindObjectOfType<TutorialScreen>();
        if (!screen) return;
        const Layout layout(world);
        std::vector<std::pair<Platform::UI::Image*, Rect>> covers;
        for (auto* img : world.FindObjectsOfType<Platform::UI::Image>())
            if (img->gameObject().name == "Bubble" && Shown(*img)) covers.push_back({img, img->rectTransform().WorldBounds()});
        Platform::UI::Image* hand = screen->hand.get();
        const Transform* target = nullptr;
        if (hand && Shown(*hand)) {
            // The tip's control: the control the hand's tip lies in, if any.
            const Rect hb = hand->rectTransform().WorldBounds();
            for (const Control& c : layout.controls)
                if (Overlap(hb, c.bounds) > 0 && (!target || IsAncestor(*target, c.receiver->transform())))
                    target = &c.receiver->transform();
            covers.push_back({hand, hb});
        }
        for (const auto& [img, r] : covers) {
            for (const Label& l : layout.labels) {
                if (IsAncestor(img->transform(), l.text->transform())) continue;
                if (img == hand && target && IsAncestor(*target, l.text->transform())) continue;
                EXPECT_LE(Overlap(r, l.ink), kSlack) << Describe(img->transform()) << " " << Describe(r) << " covers \""
                                                     << l.text->text << "\" " << Describe(l.ink);
            }
            if (img == hand) continue;
            for (const Control& c : layout.controls)
                EXPECT_LE(Overlap(r, c.bounds), kSlack)
                    << "the bubble " << Describe(r) << " covers " << Describe(c.receiver->transform());
        }
    }

    static void Tap(Platform::World& world, TapButton& b) {
        const Vector2 at = b.GetComponent<Platform::UI::RectTransform>()->WorldBounds().center();
        Platform::Input::Play(Platform::InputScript().Tap(world.time().frameCount + 1, at.x, at.y));
        for (int i = 0; i < 3; ++i) world.Step(frame);
    }

    Platform::World world;
};

TEST_P(LayoutTest, ANewGameAtTheFirstStep) { Check("a new game", SceneNames::Merge); }

TEST_P(LayoutTest, TheWorkshopWithTheRaceOpen) {
    PlayerPrefs::SetInt(SaveSystem::Version, 1);
    PlayerPrefs::SetInt(Tutorial::stepKey, 8);
    PlayerPrefs::SetFloat("Wallet.money", 1000);
    PlayerPrefs::SetString("UpgradeSystem.status", R"({"engine":3,"wheels":3,"body":3})");
    Check("the race step", SceneNames::Merge);
}

TEST_P(LayoutTest, TheVersusPanelOpen) {
    PlayerPrefs::SetInt(SaveSystem::Version, 1);
    PlayerPrefs::SetInt(Tutorial::stepKey, 8);
    PlayerPrefs::SetFloat("Wallet.money", 1000);
    PlayerPrefs::SetString("UpgradeSystem.status", R"({"engine":3,"wheels":3,"body":3})");
    Check("the versus panel", SceneNames::Merge, [this](Platform::World& world) {
        auto* select = world.FindObjectOfType<RaceSelect>();
        ASSERT_TRUE(select && select->raceButton);
        Tap(world, *select->raceButton);
        Frames(world, 90);
        ASSERT_TRUE(select->matching());
    });
}

TEST_P(LayoutTest, PastTheTutorial) {
    PlayerPrefs::SetInt(SaveSystem::Version, 1);
    PlayerPrefs::SetInt(Tutorial::stepKey, 14);
    PlayerPrefs::SetFloat("Wallet.money", 25000);
    PlayerPrefs::SetString("UpgradeSystem.status", R"({"engine":5,"wheels":5,"body":5})");
    Check("a played workshop", SceneNames::Merge);
}

TEST_P(LayoutTest, TheRace) { Check("the race", SceneNames::Race); }

TEST_P(LayoutTest, TheSettingsPage) { Check("the settings page", "Settings"); }
TEST_P(LayoutTest, TheServicesPage) { Check("the services page", "Services"); }
TEST_P(LayoutTest, TheGallery) { Check("the gallery", "Gallery"); }

INSTANTIATE_TEST_SUITE_P(Shapes, LayoutTest, ::testing::ValuesIn(kShapes), [](const auto& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
});

}  // namespace
