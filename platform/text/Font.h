#pragma once
// TrueType fonts baked into glyph atlases with stb_truetype's packer.
//
// A font is baked lazily at two sizes (32 and 96 pixels); a text drawn at some pixel size uses
// the smallest bake that is not much smaller than it and is scaled. Metrics (advances, kerning,
// line height) come from the font outlines, not from a bake, so layout is the same whatever
// atlas draws it. Covered: Basic Latin, Latin-1, General Punctuation and a few symbols (euro,
// trade mark, arrows, stars, check marks); other code points draw as U+FFFD.
//
// Font files are looked up by file name in BR_FONT_DIR (if set), then the system's DejaVu
// folders. A missing or unreadable font logs one error and yields a Font that is not valid():
// it measures as zero and draws nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Platform {

enum class FontStyle { Normal = 0, Bold = 1 };

// One-channel coverage image (row 0 at the top). Renderers upload it once and keep their
// texture id in glTexture; version changes if the pixels ever change.
struct FontAtlas {
    int width = 0;
    int height = 0;
    float bakeSize = 0;  // pixel height the glyphs were baked at (em size)
    std::vector<std::uint8_t> pixels;
    unsigned version = 1;
    mutable unsigned glTexture = 0;
    mutable unsigned glVersion = 0;
    mutable unsigned glContext = 0;  // the context glTexture belongs to
};

// A glyph's quad relative to the pen on the baseline, in bake pixels, y up; UVs with v = 0 at
// the atlas top.
struct BakedGlyph {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

class Font {
public:
    // Searched like every font; never null (see above for a missing file).
    static std::shared_ptr<Font> Load(const std::string& fileName);
    // DejaVuSans.ttf / DejaVuSans-Bold.ttf, loaded once per thread (a font is not shared
    // between threads: its caches fill as it is used).
    static std::shared_ptr<Font> Default(FontStyle style = FontStyle::Normal);
    // BR_FONT_DIR first (when set), then the system folders.
    static std::vector<std::string> SearchDirectories();
    // Full path of the first match, or empty.
    static std::string Find(const std::string& fileName);

    static constexpr float kSmallBake = 32.0f;
    static constexpr float kLargeBake = 96.0f;

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool valid() const { return valid_; }
    const std::string& fileName() const { return fileName_; }

    // Metrics at a font size (em size in the caller's units).
    float Ascent(float size) const;
    float Descent(float size) const;  // negative, below the baseline
    float LineHeight(float size) const;
    float Advance(char32_t codepoint, float size) const;
    float Kerning(char32_t left, char32_t right, float size) const;
    bool HasGlyph(char32_t codepoint) const;

    // The atlas to draw at this on-screen pixel size (baked on first use), or null if invalid.
    const FontAtlas* AtlasFor(float pixelSize);
    // Where codepoint lies in atlas; false when the atlas does not hold it.
    bool Glyph(const FontAtlas& atlas, char32_t codepoint, BakedGlyph& out) const;

private:
    // What draws in place of a code point the font or the atlases do not hold.
    static constexpr char32_t ReplacementCharacterFor() { return 0xFFFD; }
    struct Impl;
    Font();
    std::unique_ptr<Impl> impl_;
    bool valid_ = false;
    std::string fileName_;
};

}  // namespace Platform
