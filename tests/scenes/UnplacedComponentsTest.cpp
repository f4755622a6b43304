// Every component class of the game (outside platform/) that no registered scene places, built
// headless, is one the architecture notes list with the reason it is left out; a component that
// is written and tested but placed nowhere then fails here until it is placed or listed, and a
// listed one that a scene now places must leave the list.
#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "scenes/Scenes.h"
#include "settings/Settings.h"
#include "world/SceneNames.h"

namespace fs = std::filesystem;

namespace {

const fs::path kRoot = BR_SOURCE_DIR;

std::string Read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Unqualified(const std::string& name) {
    const auto cut = name.rfind("::");
    return cut == std::string::npos ? name : name.substr(cut + 2);
}

struct Classes {
    std::map<std::string, std::set<std::string>> bases;  // class -> its direct bases
    std::set<std::string> game;                          // declared outside platform/
};

// The class declarations of the tree's headers with their public bases (names without namespaces).
Classes ScanHeaders() {
    Classes out;
    const std::regex decl(R"(\bclass\s+(\w+)\s*(?:final\s*)?:\s*([^{;]+)\{)");
    const std::regex base(R"((?:public|protected|private)?\s*(?:virtual\s+)?([\w:]+)(?:<[^>]*>)?)");
    for (const auto& entry : fs::recursive_directory_iterator(kRoot)) {
        const fs::path rel = fs::relative(entry.path(), kRoot);
        const std::string top = rel.begin()->string();
        if (top == "tests" || top == "bench" || top == "build" || top.empty() || top[0] == '.') continue;
        if (!entry.is_regular_file() || entry.path().extension() != ".h") continue;
        const std::string text = Read(entry.path());
        for (auto m = std::sregex_iterator(text.begin(), text.end(), decl); m != std::sregex_iterator(); ++m) {
            const std::string name = (*m)[1];
            const std::string list = (*m)[2];
            std::stringstream parts(list);
            std::string part;
            while (std::getline(parts, part, ',')) {
                std::smatch b;
                if (std::regex_search(part, b, base)) out.bases[name].insert(Unqualified(b[1]));
            }
            if (top != "platform") out.game.insert(name);
        }
    }
    return out;
}

bool IsComponent(const Classes& c, const std::string& name, int depth = 0) {
    if (name == "Component") return true;
    if (depth > 20) return false;
    auto it = c.bases.find(name);
    if (it == c.bases.end()) return false;
    for (const auto& b : it->second)
        if (IsComponent(c, b, depth + 1)) return true;
    return false;
}

std::string TypeName(const Platform::Component& c) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &status),
                                                 std::free);
    return Unqualified(status == 0 && plain ? plain.get() : typeid(c).name());
}

// The component classes found in every registered scene once built and a few frames on; the
// race in each steering mode, since each places its own input.
std::set<std::string> Placed() {
    std::vector<std::pair<std::string, Racer::Settings::Steering>> scenes;
    for (int m = 0; m < Racer::Settings::steeringCount; ++m)
        scenes.emplace_back(Racer::SceneNames::Race, static_cast<Racer::Settings::Steering>(m));
    const auto usual = Racer::Settings::Steering::TouchDrag;
    scenes.emplace_back(Racer::SceneNames::Merge, usual);
    for (const auto& dev : Racer::Scenes::DevelopmentSceneNames()) scenes.emplace_back(dev, usual);
    scenes.emplace_back("", usual);
    std::set<std::string> out;
    for (const auto& [scene, steering] : scenes) {
        Platform::PlayerPrefs::Use(nullptr);
        Racer::Settings::SetSteering(steering);
        Platform::World world;
        Racer::Scenes::Boot boot;
        boot.scene = scene;
        if (!Racer::Scenes::Start(world, boot)) continue;
        for (int i = 0; i < 3; ++i) world.Step(1.0f / 30);
        for (Platform::Component* c : world.FindObjectsOfType<Platform::Component>(true)) out.insert(TypeName(*c));
    }
    Platform::PlayerPrefs::Use(nullptr);
    return out;
}

// The notes' list: the lines "- `Name`: reason" of the section "Components no scene places";
// `debugOnly` gets those marked "(debug builds)".
std::set<std::string> Listed(std::set<std::string>* debugOnly = nullptr) {
    const std::string text = Read(kRoot / "docs" / "architecture.md");
    const auto start = text.find("\n## Components no scene places");
    std::set<std::string> out;
    if (start == std::string::npos) return out;
    const auto end = text.find("\n## ", start + 1);
    const std::string section = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    const std::regex item(R"(\n- `(\w+)`( \(debug builds\))?: \S)");
    for (auto m = std::sregex_iterator(section.begin(), section.end(), item); m != std::sregex_iterator(); ++m) {
        out.insert((*m)[1]);
        if (debugOnly && (*m)[2].matched) debugOnly->insert((*m)[1]);
    }
    return out;
}

TEST(UnplacedComponentsTest, EveryComponentNoSceneUsesIsListedWithItsReason) {
    Platform::Log::SetConsole(false);
    const Classes classes = ScanHeaders();
    const std::set<std::string> placed = Placed();
    ASSERT_GT(placed.size(), 50u) << "the scenes did not build";
    // A base class counts as placed through any class placed that derives from it.
    std::map<std::string, std::set<std::string>> derived;
    for (const auto& [name, bases] : classes.bases)
        for (const auto& b : bases) derived[b].insert(name);
    std::set<std::string> reached;
    std::vector<std::string> todo(placed.begin(), placed.end());
    while (!todo.empty()) {
        const std::string n = todo.back();
        todo.pop_back();
        if (!reached.insert(n).second) continue;
        for (const auto& b : classes.bases.count(n) ? classes.bases.at(n) : std::set<std::string>{}) todo.push_back(b);
    }
    std::set<std::string> unplaced;
    for (const auto& name : classes.game)
        if (IsComponent(classes, name) && !reached.count(name)) unplaced.insert(name);
    std::set<std::string> debugOnly;
    const std::set<std::string> listed = Listed(&debugOnly);
    std::string missing, stale;
    for (const auto& n : unplaced)
        if (!listed.count(n)) missing += " " + n;
    for (const auto& n : listed)
        if (!unplaced.count(n) && !debugOnly.count(n)) stale += " " + n;
    EXPECT_TRUE(missing.empty()) << "placed by no scene and not in the notes' list:" << missing;
    EXPECT_TRUE(stale.empty()) << "in the notes' list but placed by a scene (or gone):" << stale;
}

}  // namespace
