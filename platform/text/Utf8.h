#pragma once
// UTF-8 decoding for labels. Malformed input never fails: each maximal invalid subsequence
// (stray continuation byte, truncated or overlong sequence, surrogate, value above U+10FFFF)
// becomes one U+FFFD.
#include <string>
#include <string_view>

namespace Platform {

inline constexpr char32_t ReplacementCharacter = 0xFFFD;

std::u32string DecodeUtf8(std::string_view text);
// Decodes one code point at text[i] and advances i past it (or past the invalid bytes).
char32_t DecodeUtf8At(std::string_view text, size_t& i);
void AppendUtf8(std::string& out, char32_t codepoint);

}  // namespace Platform
