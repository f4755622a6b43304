/*
 * Describes a few record types to the JSON layer with the BR_JSON_RECORD macros, then checks both
 * directions. Written text is compared character by character; reading must give back an equal
 * record or, if the text does not fit, an empty optional and one warning that says where and why.
 * Further tests cover odd numbers, invalid UTF-8, very deep or very large texts, and the lower
 * steps Parse and MissingField, which work on a parsed document. Workshop is the main subject, and
 * Sample fills it for the write, round-trip and missing-field tests.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/json/Json.h"
#include "platform/runtime/Log.h"

using namespace Platform;

namespace Garage {

// Stored as its number, Body as 2, so reordering the enumerators would change the meaning of
// existing texts.
enum class Kind { Engine, Wheels, Body };

struct Piece {
    int type = 0;
    int tier = 0;
    bool operator==(const Piece&) const = default;
};
BR_JSON_RECORD(Piece, tier, type)  // deliberately not the order of declaration in the struct

class Price {
public:
    Price() = default;
    Price(float value, int unit) : value(value), _unit(unit) {}
    int unit() const { return _unit; }
    float value = 0;
    bool operator==(const Price&) const = default;

private:
    int _unit = 0;
    // Placed inside the class so that the private _unit can be listed. The key is the member's
    // name as it stands, underscore included.
    BR_JSON_RECORD_FRIEND(Price, value, _unit)
};

struct Shop {
    struct State {  // a record nested in a class
        // The defaults are neither 0 nor false, so a missing field that was zeroed instead of left
        // alone would be noticed.
        int level = 1;
        bool adsActive = true;
        bool operator==(const State&) const = default;
    };
};
BR_JSON_RECORD(Shop::State, level, adsActive)

struct Workshop {
    // Between them the members cover the kinds of value under test, from plain numbers to nested
    // records, arrays and an optional. The macro below names its fields one by one, so a new
    // member has to be added there too, and to the expected text.
    int zeta = 0;
    bool armed = false;
    float money = 0;
    Kind kind = Kind::Engine;
    Piece mounted;
    std::vector<Piece> items;
    std::array<int, 3> tiers{};
    std::vector<Price> costs;
    std::string owner;
    std::optional<int> best;
    std::vector<bool> flags;
    double precise = 0;
    std::uint8_t small = 0;
    bool operator==(const Workshop&) const = default;
};
BR_JSON_RECORD(Workshop, zeta, armed, money, kind, mounted, items, tiers, costs, owner, best, flags, precise, small)

}  // namespace Garage

using Garage::Workshop;

namespace {
class JsonTest : public ::testing::Test {
protected:
    // Many tests provoke warnings on purpose. LogCapture still receives them with the console off.
    void SetUp() override { Log::SetConsole(false); }
};

Workshop Sample() {
    Workshop w;
    w.zeta = -7;
    w.armed = true;
    // The nearest float is really 1234.0999755859375, so the value shows whether floats are
    // written in their short form.
    w.money = 1234.1f;
    w.kind = Garage::Kind::Body;
    w.mounted = {2, 11};
    w.items = {{0, 1}, {1, 12}, {2, 0}};
    w.tiers = {3, 2, 1};
    w.costs = {Garage::Price(0.1f, 2), Garage::Price(1e30f, 0)};
    // Quotes need escaping while the non-ASCII letter must pass through unchanged.
    w.owner = "Zoë \"the\" racer";
    w.best = 42;
    w.flags = {true, false, true};
    w.precise = 0.1;
    w.small = 255;
    return w;
}
}  // namespace

TEST_F(JsonTest, WritesFieldsInDeclaredOrderWithTheirJsonKinds) {
    EXPECT_EQ(Json::Write(Garage::Shop::State{3, false}), R"({"level":3,"adsActive":false})");
    // Braces fill type first and tier second, but the macro lists tier first, and the text follows
    // the macro.
    EXPECT_EQ(Json::Write(Garage::Piece{1, 5}), R"({"tier":5,"type":1})");
    // Floats take the shortest digits that give the same float back: 0.1f is written as 0.1, not
    // as the longer number it becomes when widened to a double.
    EXPECT_EQ(Json::Write(Sample()),
              R"({"zeta":-7,"armed":true,"money":1234.1,"kind":2,"mounted":{"tier":11,"type":2},)"
              R"("items":[{"tier":1,"type":0},{"tier":12,"type":1},{"tier":0,"type":2}],"tiers":[3,2,1],)"
              R"("costs":[{"value":0.1,"_unit":2},{"value":1e+30,"_unit":0}],"owner":"Zoë \"the\" racer",)"
              R"("best":42,"flags":[true,false,true],"precise":0.1,"small":255})");
}

TEST_F(JsonTest, ReadsBackWhatItWrote) {
    LogCapture log;
    const Workshop w = Sample();
    const auto back = Json::Read<Workshop>(Json::Write(w));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, w);
    EXPECT_EQ(back->costs[0].unit(), 2);

    Workshop empty;
    // An optional without a value has to come back without one, and without a warning.
    empty.best.reset();
    const auto none = Json::Read<Workshop>(Json::Write(empty));
    ASSERT_TRUE(none.has_value());
    EXPECT_FALSE(none->best.has_value());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(JsonTest, FloatsComeBackBitForBitIncludingNonFiniteOnes) {
    // A spread of bit patterns across every exponent, both signs.
    for (std::uint64_t bits = 0; bits <= 0xFFFFFFFFull; bits += 104729 * 3) {
        // The step of 314187 gives some 13,700 patterns, about 26 for each exponent, as an
        // exponent spans 8388608 of them. The counter has 64 bits because a 32-bit one would never
        // exceed 0xFFFFFFFF and the loop would not end.
        const float f = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
        // NaN is written as one fixed word, so its particular bits cannot survive; it is tested
        // separately below.
        if (std::isnan(f)) continue;
        Garage::Price p(f, 0);
        const auto back = Json::Read<Garage::Price>(Json::Write(p));
        ASSERT_TRUE(back.has_value()) << f;
        ASSERT_EQ(std::bit_cast<std::uint32_t>(back->value), static_cast<std::uint32_t>(bits)) << Json::Write(p);
    }
    const float specials[] = {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                              std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::max(), -0.0f};
    for (float f : specials) {
        const auto back = Json::Read<Garage::Price>(Json::Write(Garage::Price(f, 0)));
        ASSERT_TRUE(back.has_value());
        // Compares bits because -0.0f == 0.0f is true, and a lost sign would go unseen.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back->value), std::bit_cast<std::uint32_t>(f));
    }
    // JSON has no number for NaN, so it travels as a string in a field that otherwise holds a
    // number.
    EXPECT_EQ(Json::Write(Garage::Price(std::numeric_limits<float>::quiet_NaN(), 0)), R"({"value":"NaN","_unit":0})");
    const auto nan = Json::Read<Garage::Price>(R"({"value":"NaN"})");
    ASSERT_TRUE(nan.has_value());
    EXPECT_TRUE(std::isnan(nan->value));
}

TEST_F(JsonTest, MissingFieldsKeepTheirDefaultsAndUnknownOnesAreIgnored) {
    LogCapture log;
    // The unknown members hold an array and an object, so whole subtrees have to be passed over,
    // not just single values.
    const auto s = Json::Read<Garage::Shop::State>(R"({"level":4,"retired":[1,2],"extra":{"x":null}})");
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->level, 4);
    EXPECT_TRUE(s->adsActive);
    const auto e = Json::Read<Garage::Shop::State>("{}");
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(*e, Garage::Shop::State{});
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(JsonTest, AcceptsOtherWritersSpellingsOfTheSameNumbers) {
    // An integer field takes any number without a fraction that fits its type: 3.0 reads as 3, and
    // 1e2 as 100 in eight bits. Float and double fields take integers.
    const auto w = Json::Read<Workshop>(R"( {"zeta": 3.0, "money": 5, "precise": -2, "small": 1e2} )");
    ASSERT_TRUE(w.has_value());
    EXPECT_EQ(w->zeta, 3);
    EXPECT_EQ(w->money, 5.0f);
    EXPECT_EQ(w->precise, -2.0);
    EXPECT_EQ(w->small, 100);
}

TEST_F(JsonTest, TextsThatDoNotFitReadAsNoneWithAWarning) {
    struct Case {
        const char* text;
        // Has to occur somewhere in the warning, so an entry may give just the start of the
        // message. Paths join member names with dots and count elements from 0: a bad type in the
        // second item is items[1].type.
        const char* reason;
    };
    const Case cases[] = {
        {"", "the text is empty"},
        {"   ", "malformed JSON"},
        {"null", "expected an object, got null"},
        {"[1]", "expected an object, got an array"},
        {"\"text\"", "expected an object, got a string"},
        {"12", "expected an object, got an integer"},
        {"{", "malformed JSON"},
        {R"({"zeta":1,})", "malformed JSON"},
        {R"({"zeta":1} trailing)", "malformed JSON"},
        {R"({"zeta":"x"})", "zeta: expected an integer, got a string"},
        {R"({"zeta":1.5})", "zeta: expected an integer, got a fraction 1.5"},
        {R"({"zeta":3000000000})", "zeta: number 3000000000 is out of range"},
        {R"({"zeta":1e300})", "zeta: number"},
        {R"({"small":-1})", "small: number -1 is out of range"},
        {R"({"small":256})", "small: number 256 is out of range"},
        {R"({"armed":1})", "armed: expected a boolean, got an integer 1"},
        {R"({"armed":"true"})", "armed: expected a boolean, got a string"},
        {R"({"money":"12"})", "money: expected a number, got a string"},
        {R"({"money":1e300})", "money: number 1e+300 is out of range for a float"},
        {R"({"money":null})", "money: expected a number, got null"},
        {R"({"kind":"Body"})", "kind: expected an integer, got a string"},
        {R"({"mounted":[1]})", "mounted: expected an object, got an array"},
        {R"({"mounted":{"tier":true}})", "mounted.tier: expected an integer, got a boolean"},
        {R"({"items":{}})", "items: expected an array, got an object"},
        {R"({"items":[{"type":1},{"type":"a"}]})", "items[1].type: expected an integer, got a string"},
        {R"({"items":[{"type":1},7]})", "items[1]: expected an object, got an integer"},
        {R"({"tiers":[1,2]})", "tiers: expected an array of 3 elements, got 2"},
        {R"({"tiers":[1,2,3,4]})", "tiers: expected an array of 3 elements, got 4"},
        {R"({"costs":[{"_unit":2.5}]})", "costs[0]._unit: expected an integer, got a fraction"},
        {R"({"owner":5})", "owner: expected a string, got an integer"},
        {R"({"best":"x"})", "best: expected an integer, got a string"},
        {R"({"flags":[true,0]})", "flags[1]: expected a boolean, got an integer"},
        {"{\"owner\":\"\xff\"}", "malformed JSON"},
        // Beyond a double: the library reports these as out_of_range, not as a parse error.
        {R"({"money":1e999})", "number overflow"},
        {R"({"unknownMember":-1e999})", "number overflow"},
        {R"({"items":[{"type":1e400}]})", "number overflow"},
    };
    for (const auto& c : cases) {
        // A fresh capture for each text, so the count of one line below belongs to this text
        // alone.
        LogCapture log;
        EXPECT_FALSE(Json::Read<Workshop>(c.text).has_value()) << c.text;
        ASSERT_EQ(log.lines().size(), 1u) << c.text;
        EXPECT_EQ(log.lines()[0].level, Log::Level::Warning);
        const std::string& line = log.lines()[0].text;
        // rfind with position 0 can match only at the start, so this tests the prefix.
        EXPECT_EQ(line.rfind("Cannot read a Workshop record: ", 0), 0u) << line;
        EXPECT_NE(line.find(c.reason), std::string::npos) << c.text << " -> " << line;
    }
}

TEST_F(JsonTest, NestedRecordTypesAreNamedAsDeclared) {
    LogCapture log;
    EXPECT_FALSE(Json::Read<Garage::Shop::State>(R"({"level":"1"})").has_value());
    // The name is the one given to the macro, Shop::State, without the enclosing namespace.
    EXPECT_TRUE(log.Contains("Cannot read a Shop::State record: level: expected an integer, got a string"));
}

TEST_F(JsonTest, InvalidUtf8InAStringIsReplacedSoTheTextStaysReadable) {
    Workshop w;
    w.owner = "bad \xff byte";
    const std::string text = Json::Write(w);
    const auto back = Json::Read<Workshop>(text);
    ASSERT_TRUE(back.has_value()) << text;
    // These three bytes are U+FFFD, the replacement character, in UTF-8. Writing the bad byte
    // unchanged would produce text that Read rejects as malformed, as the table of bad texts
    // shows.
    EXPECT_EQ(back->owner, "bad \xEF\xBF\xBD byte");
}

TEST_F(JsonTest, NestingIsLimitedSoDeepTextCannotExhaustTheStack) {
    // Puts depth levels inside the outer object, so the text is depth + 1 levels deep. With depth
    // 2 and square brackets, the deep member is [[1]].
    auto nested = [](int depth, const char* open, const char* close) {
        std::string s = "{\"zeta\":1,\"deep\":";
        for (int i = 0; i < depth; ++i) s += open;
        s += "1";
        for (int i = 0; i < depth; ++i) s += close;
        return s + "}";
    };
    // Within the limit (the outer object is one level): read, the unknown member ignored.
    EXPECT_TRUE(Json::Read<Workshop>(nested(Json::kMaxDepth - 1, "[", "]")).has_value());
    // Beyond it, and far beyond it (this depth once overflowed the stack when the tree was freed).
    for (const int depth : {Json::kMaxDepth, 2'000'000}) {
        // Arrays and objects are both tried, as the limit has to count either kind of nesting.
        for (const auto& [open, close] : {std::pair{"[", "]"}, std::pair{"{\"a\":", "}"}}) {
            LogCapture log;
            EXPECT_FALSE(Json::Read<Workshop>(nested(depth, open, close)).has_value()) << depth << open;
            EXPECT_TRUE(log.Contains("nested deeper than " + std::to_string(Json::kMaxDepth) + " levels"))
                << depth << open;
        }
    }
}

TEST_F(JsonTest, AnObjectOfManyMembersIsReadWholeAndTheLastOfARepeatedKeyWins) {
    // 400,000 members: read in well under a second by a keyed map; a list searched on every
    // insert (as before) needs minutes here. The speed itself is measured in bench_json.
    std::string text = "{";
    for (int i = 0; i < 400'000; ++i) text += "\"m" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    text += "\"zeta\":1,\"zeta\":2}";
    Json::Document doc;
    std::string error;
    ASSERT_TRUE(Json::Parse(text, doc, error)) << error;
    // The 400,000 numbered members plus zeta, which appears twice in the text but is held once.
    EXPECT_EQ(doc.size(), 400'001u);
    EXPECT_EQ(doc["m399999"], 399999);
    const auto w = Json::Read<Workshop>(text);
    ASSERT_TRUE(w.has_value());
    EXPECT_EQ(w->zeta, 2);
}

TEST_F(JsonTest, MissingFieldNamesTheFirstFieldTheTextLeavesOut) {
    const auto missing = [](const char* text) {
        Json::Document doc;
        std::string error;
        EXPECT_TRUE(Json::Parse(text, doc, error)) << error;
        // An empty string stands for "nothing missing", so the checks below can compare plain
        // strings.
        return Json::MissingField<Garage::Shop::State>(doc).value_or("");
    };
    EXPECT_EQ(missing(R"({"level":1,"adsActive":true})"), "");
    EXPECT_EQ(missing(R"({"level":1})"), "adsActive");
    Json::Document doc;
    std::string error;
    Workshop full = Sample();
    ASSERT_TRUE(Json::Parse(Json::Write(full), doc, error));
    EXPECT_FALSE(Json::MissingField<Workshop>(doc).has_value());
    // Takes one member out of the second price. The expected path shows that the search goes down
    // into arrays and the records they hold, not just through the top-level fields.
    doc["costs"][1].erase("_unit");
    EXPECT_EQ(Json::MissingField<Workshop>(doc).value_or(""), "costs[1]._unit");
}
