// The rule of direction between folders, read from the layering tables of docs/architecture.md
// and checked against every #include of the tree, quoted or in angle brackets: no include against
// a row, no arrow in a row that no include uses, no order that goes both ways, and no include
// cycle between files other than the ones the page still lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kRoot = BR_SOURCE_DIR;

// A layer is a folder at the top of the tree, except that platform/ is split into its own
// folders ("platform/render"): those have an order of their own.
using Table = std::map<std::string, std::set<std::string>>;  // layer -> the layers it may include

struct Include {
    int line;
    std::string path;      // as written
    std::string resolved;  // the tree's file it names, empty when none

    // The file named, relative to the root: the resolved one, else the path as written.
    const std::string& target() const { return resolved.empty() ? path : resolved; }
};

// Every source file of the tree (path relative to the root) with its includes of the tree's own
// folders.
using Tree = std::map<std::string, std::vector<Include>>;

using Module = std::string;  // a path without its extension: a .cpp and its header are one
using Cycle = std::set<Module>;

bool IsSource(const fs::path& p) {
    return p.extension() == ".h" || p.extension() == ".cpp";
}

std::string FirstComponent(const std::string& path) {
    return path.substr(0, path.find('/'));
}

std::string LayerOf(const std::string& path) {
    const std::string top = FirstComponent(path);
    if (top != "platform") return top;
    const auto second = path.find('/', top.size() + 1);
    return second == std::string::npos ? top : path.substr(0, second);
}

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The lines of the "## Layering" section.
std::vector<std::string> LayeringSection(const std::string& markdown) {
    std::vector<std::string> out;
    std::istringstream in(markdown);
    std::string line;
    bool inSection = false;
    while (std::getline(in, line)) {
        if (line.rfind("## ", 0) == 0) inSection = line == "## Layering";
        if (inSection) out.push_back(line);
    }
    return out;
}

std::vector<std::string> SplitList(const std::string& list) {
    std::vector<std::string> out;
    std::istringstream in(list);
    std::string item;
    while (std::getline(in, item, ',')) {
        item.erase(0, item.find_first_not_of(' '));
        item.erase(item.find_last_not_of(' ') + 1);
        if (!item.empty()) out.push_back(item);
    }
    return out;
}

// Rows "| folder | a, b, c |" of the tables under the "## Layering" heading (the folders of the
// top and those of platform/ alike).
Table ReadTable(const std::string& markdown) {
    Table table;
    const std::regex row(R"(^\|\s*([a-z/]+)\s*\|\s*([a-z/, ]*)\|\s*$)");
    for (const auto& line : LayeringSection(markdown)) {
        std::smatch m;
        if (!std::regex_match(line, m, row) || m[1] == "folder") continue;
        auto& allowed = table[m[1]];
        for (const auto& item : SplitList(m[2].str())) allowed.insert(item);
    }
    return table;
}

// The cycles the page still lists: lines "- cycle: a/B, a/C — why".
std::set<Cycle> ReadListedCycles(const std::string& markdown) {
    std::set<Cycle> out;
    const std::regex item(R"(^- cycle: ([A-Za-z0-9_/, ]+?)(\s+—.*)?$)");
    for (const auto& line : LayeringSection(markdown)) {
        std::smatch m;
        if (!std::regex_match(line, m, item)) continue;
        const auto modules = SplitList(m[1].str());
        out.insert(Cycle(modules.begin(), modules.end()));
    }
    return out;
}

// Every folder at the top of the tree that holds C++ sources.
std::set<std::string> SourceFolders() {
    std::set<std::string> folders;
    for (const auto& e : fs::directory_iterator(kRoot)) {
        const std::string name = e.path().filename().string();
        if (!e.is_directory() || name.empty() || name[0] == '.' || name == "build") continue;
        for (const auto& f : fs::recursive_directory_iterator(e.path()))
            if (IsSource(f.path())) {
                folders.insert(name);
                break;
            }
    }
    return folders;
}

// The includes of one file's text that name a folder of the tree, quoted or in angle brackets
// (the root is on the include path, so both reach our headers). `exists` says whether a path
// relative to the root is a file of the tree.
std::vector<Include> IncludesIn(const std::string& file, const std::string& text, const std::set<std::string>& folders,
                                const std::function<bool(const std::string&)>& exists) {
    std::vector<Include> out;
    std::istringstream in(text);
    std::string line;
    const std::regex inc(R"(^\s*#\s*include\s*([<"])([^">]+)[">])");
    const std::string dir = fs::path(file).parent_path().string();
    for (int n = 1; std::getline(in, line); ++n) {
        std::smatch m;
        if (!std::regex_search(line, m, inc)) continue;
        const std::string path = m[2];
        std::string resolved;
        // A quoted name is looked for beside the file first, as the compiler does.
        const std::string beside = (fs::path(dir) / path).lexically_normal().string();
        if (m[1] == "\"" && exists(beside))
            resolved = beside;
        else if (exists(path))
            resolved = path;
        if (path.find('/') == std::string::npos && resolved.empty()) continue;
        if (!folders.count(FirstComponent(path)) && resolved.empty()) continue;
        out.push_back({n, path, resolved});
    }
    return out;
}

Tree ReadTree() {
    const auto folders = SourceFolders();
    std::map<std::string, std::string> texts;
    for (const auto& folder : folders)
        for (const auto& f : fs::recursive_directory_iterator(kRoot / folder))
            if (IsSource(f.path())) texts[fs::relative(f.path(), kRoot).string()] = ReadFile(f.path());
    const auto exists = [&](const std::string& p) { return texts.count(p) > 0; };
    Tree tree;
    for (const auto& [file, text] : texts) tree[file] = IncludesIn(file, text, folders, exists);
    return tree;
}

// The tree with the given files added (a test's planted files), their includes resolved against
// the tree and one another.
Tree Planted(Tree tree, const std::map<std::string, std::string>& files) {
    std::set<std::string> folders;
    for (const auto& [f, incs] : tree) folders.insert(FirstComponent(f));
    for (const auto& [f, text] : files) tree[f];
    const auto exists = [&](const std::string& p) { return tree.count(p) > 0; };
    for (const auto& [f, text] : files) tree[f] = IncludesIn(f, text, folders, exists);
    return tree;
}

bool Exempt(const std::string& layer) {
    return layer == "tests" || layer == "bench";
}

// The row that rules an include from layer `from` of layer `to`: inside platform/ the rows of its
// folders, across the top the rows of the top folders.
struct Arrow {
    std::string from, to;
};

Arrow ArrowOf(const std::string& fromLayer, const std::string& toLayer) {
    const bool inPlatform = fromLayer.rfind("platform/", 0) == 0 && toLayer.rfind("platform/", 0) == 0;
    if (inPlatform) return {fromLayer, toLayer};
    return {FirstComponent(fromLayer), FirstComponent(toLayer)};
}

std::vector<std::string> Violations(const Table& table, const Tree& tree) {
    std::vector<std::string> out;
    std::set<std::string> missing;
    for (const auto& [file, includes] : tree) {
        const std::string layer = LayerOf(file);
        if (Exempt(FirstComponent(layer))) continue;
        for (const std::string& need : {layer, FirstComponent(layer)})
            if (!table.count(need) && missing.insert(need).second)
                out.push_back(need + "/ is not in the layering table");
        for (const auto& inc : includes) {
            const Arrow a = ArrowOf(layer, LayerOf(inc.target()));
            if (a.from == a.to) continue;
            const auto row = table.find(a.from);
            if (row != table.end() && !row->second.count(a.to))
                out.push_back(file + ":" + std::to_string(inc.line) + " includes " + inc.path + " (" + a.from +
                              " may not include " + a.to + "/)");
        }
    }
    return out;
}

// Arrows of the table that no include of the tree takes.
std::vector<std::string> UnusedArrows(const Table& table, const Tree& tree) {
    std::set<std::pair<std::string, std::string>> used;
    for (const auto& [file, includes] : tree)
        for (const auto& inc : includes) {
            const Arrow a = ArrowOf(LayerOf(file), LayerOf(inc.target()));
            used.insert({a.from, a.to});
        }
    std::vector<std::string> out;
    for (const auto& [from, allowed] : table)
        for (const auto& to : allowed)
            if (to != from && !used.count({from, to})) out.push_back(from + " -> " + to);
    return out;
}

// The arrows of the table that close a loop (a pair allowed both ways is the shortest).
std::vector<std::string> LoopsInTable(const Table& table) {
    std::vector<std::string> out;
    std::map<std::string, int> state;  // 1 on the path, 2 done
    std::vector<std::string> path;
    std::function<void(const std::string&)> visit = [&](const std::string& n) {
        state[n] = 1;
        path.push_back(n);
        const auto row = table.find(n);
        if (row != table.end())
            for (const auto& m : row->second) {
                if (m == n) continue;
                if (state[m] == 1) {
                    std::string loop;
                    for (auto it = std::find(path.begin(), path.end(), m); it != path.end(); ++it) loop += *it + " -> ";
                    out.push_back(loop + m);
                } else if (state[m] == 0) {
                    visit(m);
                }
            }
        path.pop_back();
        state[n] = 2;
    };
    for (const auto& [n, allowed] : table)
        if (state[n] == 0) visit(n);
    return out;
}

Module ModuleOf(const std::string& file) {
    return (fs::path(file).parent_path() / fs::path(file).stem()).string();
}

// The groups of modules that include one another round a loop (strongly connected, two or more).
std::set<Cycle> Cycles(const Tree& tree) {
    std::map<Module, std::set<Module>> graph;
    for (const auto& [file, includes] : tree) {
        auto& edges = graph[ModuleOf(file)];
        for (const auto& inc : includes)
            if (!inc.resolved.empty() && ModuleOf(inc.resolved) != ModuleOf(file)) edges.insert(ModuleOf(inc.resolved));
    }
    // Tarjan's strongly connected components.
    std::map<Module, int> index, low;
    std::set<Module> onStack;
    std::vector<Module> stack;
    std::set<Cycle> out;
    int next = 0;
    std::function<void(const Module&)> connect = [&](const Module& v) {
        index[v] = low[v] = next++;
        stack.push_back(v);
        onStack.insert(v);
        for (const auto& w : graph[v]) {
            if (!index.count(w)) {
                connect(w);
                low[v] = std::min(low[v], low[w]);
            } else if (onStack.count(w)) {
                low[v] = std::min(low[v], index[w]);
            }
        }
        if (low[v] != index[v]) return;
        Cycle c;
        Module w;
        do {
            w = stack.back();
            stack.pop_back();
            onStack.erase(w);
            c.insert(w);
        } while (w != v);
        if (c.size() > 1) out.insert(c);
    };
    for (const auto& [v, edges] : graph)
        if (!index.count(v)) connect(v);
    return out;
}

std::string Join(const Cycle& c) {
    std::string s;
    for (const auto& m : c) s += (s.empty() ? "" : ", ") + m;
    return s;
}

// New cycles and listed ones that are gone.
std::vector<std::string> CycleReport(const std::set<Cycle>& found, const std::set<Cycle>& listed) {
    std::vector<std::string> out;
    for (const auto& c : found)
        if (!listed.count(c)) out.push_back("include cycle: " + Join(c));
    for (const auto& c : listed)
        if (!found.count(c)) out.push_back("listed cycle no longer found as listed: " + Join(c));
    return out;
}

std::string Lines(const std::vector<std::string>& v) {
    std::string report;
    for (const auto& s : v) report += "\n  " + s;
    return report;
}

const std::string& Page() {
    static const std::string page = ReadFile(kRoot / "docs" / "architecture.md");
    return page;
}

const Tree& TheTree() {
    static const Tree tree = ReadTree();
    return tree;
}

}  // namespace

TEST(LayeringTest, EveryIncludeFollowsTheTable) {
    const Table table = ReadTable(Page());
    ASSERT_FALSE(table.empty()) << "no layering table found in docs/architecture.md";
    ASSERT_TRUE(table.count("platform") && table.at("platform").empty()) << "platform/ must know nothing of the game";
    for (const auto& [folder, allowed] : table) {
        if (folder == "app") continue;
        EXPECT_FALSE(allowed.count("app")) << folder << " may not include app/";
        if (folder != "scenes") {
            EXPECT_FALSE(allowed.count("scenes")) << folder << " may not include scenes/";
        }
    }
    EXPECT_TRUE(Violations(table, TheTree()).empty())
        << "includes against the layering table:" << Lines(Violations(table, TheTree()));
}

TEST(LayeringTest, TheTableIsAOneWayOrder) {
    const Table table = ReadTable(Page());
    EXPECT_TRUE(LoopsInTable(table).empty()) << "arrows of the table that go round:" << Lines(LoopsInTable(table));
}

TEST(LayeringTest, EveryArrowOfTheTableIsUsed) {
    const auto unused = UnusedArrows(ReadTable(Page()), TheTree());
    EXPECT_TRUE(unused.empty()) << "allowed arrows that no include takes (take them out of the table):"
                                << Lines(unused);
}

TEST(LayeringTest, NoIncludeCycleBeyondTheListedOnes) {
    const auto report = CycleReport(Cycles(TheTree()), ReadListedCycles(Page()));
    EXPECT_TRUE(report.empty()) << "modules that include one another (a .cpp and its header are one):" << Lines(report);
}

TEST(LayeringTest, TheCheckCatchesAWrongArrow) {
    // The table as the check sees it, with the arrow that the game uses most taken away from a
    // game folder: the tree's real includes must then be reported.
    Table table = ReadTable(Page());
    ASSERT_TRUE(table.count("ui"));
    table["ui"].erase("platform");
    const auto v = Violations(table, TheTree());
    ASSERT_FALSE(v.empty());
    EXPECT_NE(v.front().find(" may not include platform/"), std::string::npos) << v.front();

    // An angle-bracket include of a folder above, and one between platform's own folders
    // against their order, are caught like quoted ones.
    const Tree tree =
        Planted(TheTree(), {{"ui/Planted.h", "#pragma once\n#include <string>\n#include <merge/Blueprint.h>\n"},
                            {"platform/math/Planted.cpp", "#include \"platform/render/Camera.h\"\n"}});
    const auto planted = Violations(ReadTable(Page()), tree);
    EXPECT_EQ(planted,
              (std::vector<std::string>{
                  "platform/math/Planted.cpp:1 includes platform/render/Camera.h (platform/math may not include "
                  "platform/render/)",
                  "ui/Planted.h:3 includes merge/Blueprint.h (ui may not include merge/)"}));

    EXPECT_EQ(ReadTable("## Layering\n| folder | may include |\n|---|---|\n| ui | platform, utility |\n"
                        "| platform/ui | platform/math |\n")
                  .at("platform/ui"),
              (std::set<std::string>{"platform/math"}));
}

TEST(LayeringTest, TheCheckCatchesAPlantedCycle) {
    // Two headers that include each other, and two modules whose sources include the other's
    // header (a .cpp and its header count as one), the second through angle brackets.
    const Tree tree =
        Planted(TheTree(), {{"utility/PlantedA.h", "#pragma once\n#include \"utility/PlantedB.h\"\n"},
                            {"utility/PlantedB.h", "#pragma once\n#include \"PlantedA.h\"\n"},
                            {"ui/PlantedC.h", "#pragma once\n"},
                            {"ui/PlantedC.cpp", "#include \"ui/PlantedC.h\"\n#include \"ui/PlantedD.h\"\n"},
                            {"ui/PlantedD.h", "#pragma once\n"},
                            {"ui/PlantedD.cpp", "#include <ui/PlantedC.h>\n"}});
    const auto report = CycleReport(Cycles(tree), ReadListedCycles(Page()));
    EXPECT_EQ(report, (std::vector<std::string>{"include cycle: ui/PlantedC, ui/PlantedD",
                                                "include cycle: utility/PlantedA, utility/PlantedB"}));

    // A listed cycle that the tree no longer has is reported too, so the list only shrinks.
    std::set<Cycle> listed = ReadListedCycles(Page());
    listed.insert(Cycle{"utility/Gone", "utility/Went"});
    EXPECT_EQ(CycleReport(Cycles(TheTree()), listed),
              std::vector<std::string>{"listed cycle no longer found as listed: utility/Gone, utility/Went"});
    EXPECT_EQ(ReadListedCycles("## Layering\n- cycle: a/B, a/C — why\n- cycle: a/D, a/E\n"),
              (std::set<Cycle>{{"a/B", "a/C"}, {"a/D", "a/E"}}));
}

TEST(LayeringTest, TheCheckCatchesAnUnusedOrLoopingArrow) {
    Table table = ReadTable(Page());
    ASSERT_TRUE(table.count("utility") && table.count("audio"));
    table["utility"].insert("audio");
    EXPECT_EQ(UnusedArrows(table, TheTree()), std::vector<std::string>{"utility -> audio"});
    const auto loops = LoopsInTable(table);
    ASSERT_FALSE(loops.empty());
    EXPECT_NE(loops.front().find("utility"), std::string::npos) << loops.front();
}
