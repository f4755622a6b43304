#pragma once
// The rich-text markup of labels: <size=N>...</size> and <color=#RRGGBB[AA]>...</color>
// (also <color=name> for white, black, red, green, blue, yellow, grey), nested freely.
// Markup that does not form a matched pair is drawn literally: an unknown tag, a tag with a
// bad value (<size=abc>), a closing tag without its opening one, an opening tag never closed,
// and a closing tag that crosses another open tag.
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Types.h"

namespace Platform {

struct TextSpan {
    std::string text;  // UTF-8
    float size = 0;    // resolved font size
    Color color;       // resolved colour (the base colour outside any <color>)
    friend bool operator==(const TextSpan&, const TextSpan&) = default;
};

// Splits text into spans of one size and colour; adjacent spans always differ. With richText
// false the whole text is one span.
std::vector<TextSpan> ParseRichText(std::string_view text, float baseSize, const Color& baseColor = Color::white(),
                                    bool richText = true);
// The text without its (matched) markup.
std::string StripRichText(std::string_view text);

}  // namespace Platform
