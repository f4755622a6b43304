/*
 * Turns label markup into spans of text with a resolved size and colour. Tokenize cuts the input
 * into literals and well-formed tags, then marks the tags that pair up; ParseRichText replays
 * those tokens in order, keeping one stack for sizes and one for colours, and copies text under
 * whatever is on top. A tag that fails to parse or to pair goes through as ordinary text, so bad
 * markup never raises an error. StripRichText runs the same path and keeps only the text.
 */
#include "platform/text/RichText.h"

#include <cctype>
#include <optional>

#include "platform/runtime/Compat.h"

namespace Platform {

namespace {

enum class TagType { Size, Color };

// Holds a view into the caller's text, not a copy, so tokens must not outlive that text.
struct Token {
    enum class Kind { Literal, Open, Close } kind = Kind::Literal;
    TagType type = TagType::Size;
    std::string_view raw;  // the source text (for literals, and tags drawn literally)
    float size = 0;
    Color color;
    // Set on both ends of a pair by Tokenize; a tag left false is appended as text and touches no
    // stack.
    bool matched = false;
};

std::optional<float> ParseSize(std::string_view v) {
    float f = 0;
    auto [p, ec] = Compat::FromChars(v.data(), v.data() + v.size(), f);
    // The whole value must be consumed, so "12px" fails; writing !(f > 0) instead of f <= 0 also
    // rejects NaN.
    if (ec != std::errc() || p != v.data() + v.size() || !(f > 0) || f > 10000) return std::nullopt;
    return f;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<Color> ParseColor(std::string_view v) {
    if (!v.empty() && v[0] == '#') {
        v.remove_prefix(1);
        // An even length also keeps v[i + 1] in range in the loop below.
        if (v.size() != 6 && v.size() != 8) return std::nullopt;
        // Alpha starts at 1 for the six-digit form. "#FF8000" gives 255/255, 128/255 (about
        // 0.502), 0 and alpha 1.
        float ch[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < v.size(); i += 2) {
            const int h = HexDigit(v[i]), l = HexDigit(v[i + 1]);
            if (h < 0 || l < 0) return std::nullopt;
            ch[i / 2] = static_cast<float>(h * 16 + l) / 255.0f;
        }
        return Color(ch[0], ch[1], ch[2], ch[3]);
    }
    struct Named {
        std::string_view name;
        Color c;
    };
    static const Named named[] = {{"white", Color::white()},   {"black", Color::black()},
                                  {"red", Color::red()},       {"green", Color::green()},
                                  {"blue", Color(0, 0, 1, 1)}, {"yellow", Color(1, 0.92f, 0.016f, 1)},
                                  {"grey", Color::grey()},     {"gray", Color::grey()}};
    // Names match exactly and in lower case only, although hex digits are accepted in either case.
    for (const auto& n : named)
        if (v == n.name) return n.c;
    return std::nullopt;
}

// Strips one pair of identical quotes; a lone or mismatched quote stays and makes the value fail
// to parse.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// Reads a tag at text[i] == '<'; fills tok and returns its length, or 0 if it is not one.
size_t ReadTag(std::string_view text, size_t i, Token& tok) {
    const size_t end = text.find('>', i + 1);
    if (end == std::string_view::npos) return 0;
    std::string_view body = text.substr(i + 1, end - i - 1);
    // In "a < b <size=20>" the first '<' reaches the '>' of the real tag; refusing it here lets
    // the scan go on and find that tag at its own '<'.
    if (body.find('<') != std::string_view::npos) return 0;
    tok.raw = text.substr(i, end - i + 1);
    if (body == "/size" || body == "/color") {
        tok.kind = Token::Kind::Close;
        tok.type = body == "/size" ? TagType::Size : TagType::Color;
        return tok.raw.size();
    }
    if (body.starts_with("size=")) {
        auto s = ParseSize(Unquote(body.substr(5)));
        if (!s) return 0;
        tok.kind = Token::Kind::Open;
        tok.type = TagType::Size;
        tok.size = *s;
        return tok.raw.size();
    }
    if (body.starts_with("color=")) {
        auto c = ParseColor(Unquote(body.substr(6)));
        if (!c) return 0;
        tok.kind = Token::Kind::Open;
        tok.type = TagType::Color;
        tok.color = *c;
        return tok.raw.size();
    }
    return 0;
}

std::vector<Token> Tokenize(std::string_view text) {
    std::vector<Token> tokens;
    size_t literalStart = 0;
    auto flush = [&](size_t upTo) {
        if (upTo > literalStart) {
            Token t;
            t.raw = text.substr(literalStart, upTo - literalStart);
            tokens.push_back(t);
        }
    };
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            Token tok;
            if (size_t n = ReadTag(text, i, tok)) {
                // The pending literal must go in before the tag to keep source order; flush adds
                // nothing when two tags touch.
                flush(i);
                tokens.push_back(tok);
                i += n;
                literalStart = i;
                continue;
            }
        }
        ++i;
    }
    flush(text.size());
    // Pair tags; whatever stays unpaired is drawn as written.
    std::vector<size_t> open;
    // A closing tag is compared only with the innermost open one. In
    // "<color=red>a<size=20>b</color>" the unclosed size is on top, so the colour pair fails too
    // and all three tags stay literal.
    for (size_t k = 0; k < tokens.size(); ++k) {
        Token& t = tokens[k];
        if (t.kind == Token::Kind::Open) {
            open.push_back(k);
        } else if (t.kind == Token::Kind::Close && !open.empty() && tokens[open.back()].type == t.type) {
            t.matched = tokens[open.back()].matched = true;
            open.pop_back();
        }
    }
    return tokens;
}

}  // namespace

std::vector<TextSpan> ParseRichText(std::string_view text, float baseSize, const Color& baseColor, bool richText) {
    std::vector<TextSpan> spans;
    if (text.empty()) return spans;
    if (!richText) {
        spans.push_back(TextSpan{std::string(text), baseSize, baseColor});
        return spans;
    }
    // The base values sit at the bottom and are never popped, because matched tags nest properly
    // and every matched close follows its own open.
    std::vector<float> sizes{baseSize};
    std::vector<Color> colors{baseColor};
    auto append = [&](std::string_view s) {
        if (s.empty()) return;
        const float size = sizes.back();
        const Color color = colors.back();
        // Extends the last span when nothing changed, so "a<size=20></size>b" yields the single
        // span "ab".
        if (!spans.empty() && spans.back().size == size && spans.back().color == color)
            spans.back().text.append(s);
        else
            spans.push_back(TextSpan{std::string(s), size, color});
    };
    for (const Token& t : Tokenize(text)) {
        if (t.kind == Token::Kind::Literal || !t.matched) {
            append(t.raw);
        } else if (t.kind == Token::Kind::Open) {
            // Alpha is scaled by the base colour, not by the enclosing tag, so nested colours
            // don't compound: alpha 0.5 under a base of 0.5 gives 0.25.
            if (t.type == TagType::Size)
                sizes.push_back(t.size);
            else
                colors.push_back(Color(t.color.r, t.color.g, t.color.b, t.color.a * baseColor.a));  // fades still apply
        } else {
            if (t.type == TagType::Size)
                sizes.pop_back();
            else
                colors.pop_back();
        }
    }
    return spans;
}

std::string StripRichText(std::string_view text) {
    std::string out;
    // The size of 1 is a placeholder, since only the text of each span is used.
    for (const TextSpan& s : ParseRichText(text, 1.0f)) out += s.text;
    return out;
}

}  // namespace Platform
