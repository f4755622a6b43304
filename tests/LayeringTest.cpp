// The rule of direction between folders, read from the layering table of docs/architecture.md
// and checked against every #include of the tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kRoot = BR_SOURCE_DIR;

using Table = std::map<std::string, std::set<std::string>>;

// Rows "| folder | a, b, c |" of the table under the "## Layering" heading.
Table ReadTable(const std::string& markdown) {
    Table table;
    std::istringstream in(markdown);
    std::string line;
    bool inSection = false;
    const std::regex row(R"(^\|\s*([a-z]+)\s*\|\s*([a-z, ]*)\|\s*$)");
    while (std::getline(in, line)) {
        if (line.rfind("## ", 0) == 0) inSection = line == "## Layering";
        std::smatch m;
        if (!inSection || !std::regex_match(line, m, row) || m[1] == "folder") continue;
        std::set<std::string> allowed{m[1]};
        std::istringstream list(m[2].str());
        std::string item;
        while (std::getline(list, item, ',')) {
            item.erase(0, item.find_first_not_of(' '));
            item.erase(item.find_last_not_of(' ') + 1);
            if (!item.empty()) allowed.insert(item);
        }
        table[m[1]] = allowed;
    }
    return table;
}

struct Include {
    std::string file;
    int line;
    std::string folder;  // first component of the included path
};

// The quoted includes of a source file whose first path component is a folder of the tree.
std::vector<Include> IncludesOf(const fs::path& file, const std::set<std::string>& folders) {
    std::vector<Include> out;
    std::ifstream in(file);
    std::string line;
    const std::regex inc(R"(^\s*#\s*include\s*"([^"/]+)/)");
    for (int n = 1; std::getline(in, line); ++n) {
        std::smatch m;
        if (std::regex_search(line, m, inc) && folders.count(m[1]))
            out.push_back({fs::relative(file, kRoot).string(), n, m[1]});
    }
    return out;
}

// Every folder at the top of the tree that holds C++ sources.
std::set<std::string> SourceFolders() {
    std::set<std::string> folders;
    for (const auto& e : fs::directory_iterator(kRoot)) {
        const std::string name = e.path().filename().string();
        if (!e.is_directory() || name.empty() || name[0] == '.' || name == "build") continue;
        for (const auto& f : fs::recursive_directory_iterator(e.path())) {
            const auto ext = f.path().extension();
            if (ext == ".h" || ext == ".cpp") {
                folders.insert(name);
                break;
            }
        }
    }
    return folders;
}

std::vector<std::string> Violations(const Table& table) {
    std::vector<std::string> out;
    const std::set<std::string> exempt{"tests", "bench"};
    const auto folders = SourceFolders();
    for (const auto& folder : folders) {
        if (exempt.count(folder)) continue;
        const auto row = table.find(folder);
        if (row == table.end()) {
            out.push_back(folder + "/ is not in the layering table");
            continue;
        }
        for (const auto& f : fs::recursive_directory_iterator(kRoot / folder)) {
            const auto ext = f.path().extension();
            if (ext != ".h" && ext != ".cpp") continue;
            for (const auto& inc : IncludesOf(f.path(), folders))
                if (!row->second.count(inc.folder))
                    out.push_back(inc.file + ":" + std::to_string(inc.line) + " includes " + inc.folder + "/");
        }
    }
    return out;
}

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(LayeringTest, EveryIncludeFollowsTheTable) {
    const Table table = ReadTable(ReadFile(kRoot / "docs" / "architecture.md"));
    ASSERT_FALSE(table.empty()) << "no layering table found in docs/architecture.md";
    ASSERT_EQ(table.at("platform"), std::set<std::string>{"platform"}) << "platform/ must know nothing of the game";
    for (const auto& [folder, allowed] : table) {
        if (folder == "app") continue;
        EXPECT_FALSE(allowed.count("app")) << folder << " may not include app/";
        if (folder != "scenes") {
            EXPECT_FALSE(allowed.count("scenes")) << folder << " may not include scenes/";
        }
    }
    std::string report;
    for (const auto& v : Violations(table)) report += "\n  " + v;
    EXPECT_TRUE(report.empty()) << "includes against the layering table:" << report;
}

TEST(LayeringTest, TheCheckCatchesAWrongArrow) {
    // The table as the check sees it, with the arrow that the platform layer uses most taken away
    // from a game folder: the tree's real includes must then be reported.
    Table table = ReadTable(ReadFile(kRoot / "docs" / "architecture.md"));
    ASSERT_TRUE(table.count("ui"));
    table["ui"].erase("platform");
    const auto v = Violations(table);
    ASSERT_FALSE(v.empty());
    EXPECT_NE(v.front().find(" includes platform/"), std::string::npos) << v.front();
    EXPECT_EQ(ReadTable("## Layering\n| folder | may include |\n|---|---|\n| ui | platform, utility |\n").at("ui"),
              (std::set<std::string>{"ui", "platform", "utility"}));
}
