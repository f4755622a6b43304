/*
 * Checks UTF-8 decoding against a table of valid and broken byte strings, then encodes code points
 * and decodes them again.
 */
#include <gtest/gtest.h>

#include "platform/text/Utf8.h"

using namespace Platform;

TEST(Utf8Test, DecodesValidAndReplacesInvalid) {
    // A sequence cut short yields one U+FFFD for the bytes read so far, while overlong, surrogate
    // and too-large forms yield one per byte. The "5" is a separate literal because a hex escape
    // would swallow it as another digit.
    struct Case {
        std::string in;
        std::u32string out;
    } cases[] = {
        {"abc", U"abc"},
        {"\xC3\x97", U"\u00D7"},  // multiplication sign
        {"\xE2\x82\xAC"
         "5",
         U"\u20AC"
         "5"},                                              // euro
        {"\xE2\x80\xA6", U"\u2026"},                        // ellipsis
        {"\xF0\x9F\x98\x80", U"\U0001F600"},                // four bytes
        {"a\x80z", U"a\uFFFDz"},                            // stray continuation
        {"\xC3", U"\uFFFD"},                                // truncated at the end
        {"\xE2\x82z", U"\uFFFDz"},                          // truncated before an ASCII byte, which survives
        {"\xC0\xAF", U"\uFFFD\uFFFD"},                      // overlong two-byte: both bytes invalid
        {"\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD"},            // overlong three-byte
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},            // surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
        {"\xFF\xFE", U"\uFFFD\uFFFD"},
        {"", U""},
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.in), c.out) << "input of " << c.in.size() << " bytes";
}

TEST(Utf8Test, EncodeRoundTrips) {
    for (char32_t cp : {U'A', U'\u00E9', U'\u20AC', U'\U0001F600', U'\u00D7'}) {
        std::string s;
        AppendUtf8(s, cp);
        EXPECT_EQ(DecodeUtf8(s), std::u32string(1, cp));
    }
    std::string s;
    // A lone surrogate is written as U+FFFD; its raw three bytes would have decoded to three
    // replacements, as in the table above.
    AppendUtf8(s, 0xD800);
    EXPECT_EQ(DecodeUtf8(s), U"\uFFFD");
}
