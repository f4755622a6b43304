/*
 * Pins the collection helpers on small literal inputs (counted loops, articles, map, filter,
 * reduce, combinators), then the transform and locale helpers under a fixture. The first group
 * needs no engine objects. The second creates objects through the static GameObject::Create while
 * the fixture's world is alive, and steps that world before counting what a destruction left.
 * Expected values are written out in full, so a change in order, index base or rounding of names
 * shows as a concrete mismatch.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/runtime/World.h"
#include "utility/collections/Enumerables.h"
#include "utility/collections/FlowExtensions.h"
#include "utility/collections/Func.h"
#include "utility/collections/TransformExtensions.h"

using namespace Racer;

using namespace Utility::Collections;
using Utility::Experimental::Times;
using Utility::Experimental::WithArticle;
using Utility::Experimental::Functional::Func;

namespace {

// Zero and a negative count are no-ops for both the plain and the indexed callable, so callers
// need no guard. A count of 3 passes 0, 1, 2: the index starts at zero and the count itself is
// excluded.
TEST(CollectionsTest, TimesCallsNothingForCountsBelowOne) {
    for (int count : {0, -3}) {
        int calls = 0;
        Times(count, [&] { ++calls; });
        Times(count, [&](int) { ++calls; });
        EXPECT_EQ(calls, 0) << count;
    }
    std::vector<int> seen;
    Times(3, [&](int i) { seen.push_back(i); });
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
}

// The letter decides, not the sound, so "hour" takes "a". The flag capitalises the article and
// leaves the noun as it was, and an empty noun gives an empty string rather than a lone article.
TEST(CollectionsTest, WithArticleTestsOnlyTheFirstLetter) {
    struct Case {
        const char* noun;
        bool capitalize;
        const char* want;
    };
    const Case cases[] = {{"apple", true, "An apple"},
                          {"Umbrella", false, "an Umbrella"},
                          {"house", false, "a house"},
                          {"hour", false, "a hour"},
                          {"", true, ""},
                          {"Egg", true, "An Egg"}};
    for (const Case& c : cases) EXPECT_EQ(WithArticle(c.noun, c.capitalize), c.want) << c.noun;
}

TEST(CollectionsTest, SequenceHelpers) {
    const std::vector<int> xs = {1, 2, 3, 4, 5};
    EXPECT_EQ(AsArray(Filter(xs, [](int x) { return x % 2 == 1; })), (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(AsList(Map(xs, [](int x) { return x * 10; })), (std::vector<int>{10, 20, 30, 40, 50}));
    // A callable with two parameters gets the zero-based index second: 1*0, 2*1, 3*2, 4*3, 5*4.
    EXPECT_EQ(AsArray(Map(xs, [](int x, int i) { return x * i; })), (std::vector<int>{0, 2, 6, 12, 20}));
    // The accumulator is the first argument and takes its type from the seed, so ints can fold
    // into a string. Items are visited front to back, which is why the digits follow ">" in order.
    EXPECT_EQ(Reduce(
                  xs, [](std::string a, int x) { return a + std::to_string(x); }, std::string(">")),
              ">12345");
    std::vector<std::string> pairs;
    Enumerate(xs, [&](int i, int x) { pairs.push_back(std::to_string(i) + ":" + std::to_string(x)); });
    EXPECT_EQ(pairs.front(), "0:1");
    EXPECT_EQ(pairs.back(), "4:5");
    int sum = 0;
    Apply(xs, [&](int x) { sum += x; });
    EXPECT_EQ(sum, 15);
    auto it = xs.begin() + 2;
    EXPECT_EQ(AsArray(AsEnumerable(it, xs.end())), (std::vector<int>{3, 4, 5}));
    std::array<int, 3> a{};
    Fill(a, 7);
    EXPECT_EQ(a, (std::array<int, 3>{7, 7, 7}));
}

TEST(CollectionsTest, IndexedMapCountsFromZeroOnEveryWalk) {
    const std::vector<std::string> xs = {"a", "b", "c"};
    auto named = Map(xs, [](const std::string& x, int i) { return x + std::to_string(i); });
    const std::vector<std::string> want = {"a0", "b1", "c2"};
    // A lazy sequence may be walked more than once; each walk starts at index 0.
    EXPECT_EQ(AsArray(named), want);
    EXPECT_EQ(AsArray(named), want);
    // Reading one item twice gives the same item, and a filtered walk keeps the item's own index.
    auto it = named.begin();
    ++it;
    EXPECT_EQ(*it, "b1");
    EXPECT_EQ(*it, "b1");
    EXPECT_EQ(AsArray(Filter(named, [](const std::string& x) { return x != "a0"; })),
              (std::vector<std::string>{"b1", "c2"}));
}

TEST(CollectionsTest, Combinators) {
    EXPECT_EQ(Func::Id(5), 5);
    EXPECT_EQ(Func::Const(3, "ignored", 2.0), 3);
    // The right-hand function runs first: 5 * 2 + 1 = 11. The other order would give (5 + 1) * 2 =
    // 12, so the numbers tell the two apart.
    auto f = Func::Compose([](int x) { return x + 1; }, [](int x) { return x * 2; });
    EXPECT_EQ(f(5), 11);
}

// gtest builds a new fixture for each test, so every test gets its own empty world and the object
// counts below can be exact.
class TransformExtensionsTest : public ::testing::Test {
protected:
    void SetUp() override { Platform::Log::SetConsole(false); }
    Platform::World world;
};

TEST_F(TransformExtensionsTest, ClearDestroysEveryDirectChild) {
    auto* parent = Platform::GameObject::Create("parent");
    Utility::Clear(parent->transform());  // no children: nothing happens
    world.Step(0.1f);
    EXPECT_EQ(world.objectCount(), 1u);
    // With a grandchild under each child the world holds 1 + 3 + 3 = 7 objects. ImmutableChildren
    // sees just the 3 direct ones, while the final count of 1 shows that the grandchildren go with
    // their parents.
    for (int i = 0; i < 3; ++i) {
        auto* child = Platform::GameObject::Create("child", &parent->transform());
        Platform::GameObject::Create("grandchild", &child->transform());
    }
    EXPECT_EQ(Utility::ImmutableChildren(parent->transform()).size(), 3u);
    Utility::Clear(parent->transform());
    world.Step(0.1f);
    EXPECT_EQ(parent->transform().childCount(), 0);
    EXPECT_EQ(world.objectCount(), 1u);
}

// The holder is only shifted, so the world x is 10 + 1 = 11 and z stays 3. dst starts without a
// parent, so finding holder there proves the reparenting, and a pose copied without regard to the
// parent would miss x by 10.
TEST_F(TransformExtensionsTest, TransferToCopiesParentWorldPoseAndLocalScale) {
    auto* holder = Platform::GameObject::Create("holder");
    holder->transform().SetPosition({10, 0, 0});
    auto* src = Platform::GameObject::Create("src", &holder->transform());
    src->transform().localPosition = {1, 2, 3};
    src->transform().SetLocalEulerAngles({0, 90, 0});
    src->transform().localScale = {2, 2, 2};
    auto* dst = Platform::GameObject::Create("dst");
    Utility::TransferTo(src->transform(), dst->transform());
    EXPECT_EQ(dst->transform().parent(), &holder->transform());
    const auto p = dst->transform().position();
    EXPECT_NEAR(p.x, 11, 1e-5f);
    EXPECT_NEAR(p.z, 3, 1e-5f);
    EXPECT_NEAR(dst->transform().eulerAngles().y, 90, 1e-3f);
    EXPECT_EQ(dst->transform().localScale, Platform::Vector3(2, 2, 2));
}

TEST_F(TransformExtensionsTest, LogCallerInfoNamesTheCaller) {
    Platform::LogCapture log;
    auto* go = Platform::GameObject::Create("who");
    // The call must stay on the line straight after this one, because the expected text contains
    // its line number. Anything inserted between the two breaks the test. TestBody is the method
    // gtest generates around the test's code.
    const int line = __LINE__ + 1;
    Utility::Experimental::LogCallerInfo(*go);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "Accessed from TestBody:" + std::to_string(line));
}

// The region is the part after the underscore, without the encoding and in upper case: "pt_br"
// gives "BR". A name with no region, such as "C", falls back to "US".
TEST_F(TransformExtensionsTest, LocaleReadsTheRegionOfTheLocaleName) {
    const char* saved = std::getenv("LC_ALL");
    // Copied before the loop because setenv may invalidate the pointer getenv returned. Afterwards
    // that pointer serves only as a was-it-set test.
    const std::string keep = saved ? saved : "";
    struct Case {
        const char* value;
        const char* want;
    };
    const Case cases[] = {{"de_AT.UTF-8", "AT"}, {"pt_br", "BR"}, {"C", "US"}};
    for (const Case& c : cases) {
        setenv("LC_ALL", c.value, 1);
        // "C" has no region, so the other locale variables are removed to keep the machine's own
        // settings from deciding the answer.
        if (std::string(c.value) == "C") {
            unsetenv("LC_MESSAGES");
            unsetenv("LANG");
        }
        EXPECT_EQ(Utility::Locale(), c.want) << c.value;
    }
    // A variable that was unset goes back to unset, not to an empty string.
    if (saved)
        setenv("LC_ALL", keep.c_str(), 1);
    else
        unsetenv("LC_ALL");
}

}  // namespace
