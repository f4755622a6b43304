/*
 * Loads a TrueType font, answers text metrics from its tables and bakes its glyphs into texture
 * atlases with stb_truetype. Load fills the Impl; metrics are then cached per character at size 1
 * and multiplied by the requested size, while AtlasFor bakes one of two atlases on first use and
 * Glyph looks up quads in it. A font that failed to load stays usable: it measures 0 and draws
 * nothing. The two defines emit the stb function bodies here, so no other source file may define
 * them, and stb_rect_pack comes first so that stb_truetype uses its packer.
 */
#define STB_RECT_PACK_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
#include "platform/text/Font.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <unordered_map>

#include "platform/runtime/Log.h"

namespace Platform {

namespace {

// Symbols beyond the contiguous ranges that the game's labels use.
const int kExtraCodepoints[] = {0x20AC, 0x2122, 0x2190, 0x2191, 0x2192, 0x2193, 0x2605, 0x2606,
                                0x2713, 0x2714, 0x2715, 0x2716, 0x221E, 0x2212, 0xFFFD};

struct RangeDef {
    int first;
    int count;
};
// Counts are end minus first, with the end excluded: 0x7F - 0x20 = 95 characters, 0x20 to 0x7E.
// Covered and DoBake both read these tables, so a character added here is measured and baked
// alike.
const RangeDef kRanges[] = {{0x20, 0x7F - 0x20}, {0xA0, 0x100 - 0xA0}, {0x2010, 0x205F - 0x2010}};

bool Covered(char32_t cp) {
    for (const RangeDef& r : kRanges)
        if (cp >= static_cast<char32_t>(r.first) && cp < static_cast<char32_t>(r.first + r.count)) return true;
    for (int e : kExtraCodepoints)
        if (cp == static_cast<char32_t>(e)) return true;
    return false;
}

}  // namespace

struct Font::Impl {
    // info points into these bytes, and baking reads them again, so they must stay unchanged and
    // alive as long as the font is valid.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float emScale = 0;  // per unit of font size
    int ascent = 0, descent = 0, lineGap = 0;
    struct Bake {
        FontAtlas atlas;
        std::map<char32_t, stbtt_packedchar> chars;
        // Means tried, not succeeded; an atlas width above 0 marks success.
        bool baked = false;
    };
    // Index 0 is the small bake and 1 the large one. Glyph recognises an atlas by its address in
    // this array, so the elements must not move.
    Bake bakes[2];
    mutable std::unordered_map<char32_t, bool> hasGlyph;
    // Per unit of font size; filled on first use, labels reuse a few dozen characters.
    mutable std::unordered_map<char32_t, float> advance;
    mutable std::unordered_map<std::uint64_t, float> kerning;

    void DoBake(Bake& b, float size, const std::string& fileName) {
        // Set before the work, so that a bake that does not fit is neither retried nor logged
        // again at each AtlasFor call.
        b.baked = true;
        std::vector<stbtt_pack_range> ranges;
        // The packer writes its results here through the chardata pointers, so the vectors must
        // keep their size until the results are copied out. Entry k belongs to kRanges[k], and the
        // extras come last.
        std::vector<std::vector<stbtt_packedchar>> store;
        for (const RangeDef& r : kRanges) store.emplace_back(static_cast<size_t>(r.count));
        store.emplace_back(std::size(kExtraCodepoints));
        for (size_t k = 0; k < std::size(kRanges); ++k) {
            stbtt_pack_range pr{};
            // STBTT_POINT_SIZE makes the size mean the em square, as emScale does. A plain size
            // would mean ascent to descent, and the baked glyphs would not match the advances.
            pr.font_size = STBTT_POINT_SIZE(size);
            pr.first_unicode_codepoint_in_range = kRanges[k].first;
            pr.num_chars = kRanges[k].count;
            pr.chardata_for_range = store[k].data();
            ranges.push_back(pr);
        }
        stbtt_pack_range extra{};
        extra.font_size = STBTT_POINT_SIZE(size);
        extra.array_of_unicode_codepoints = const_cast<int*>(kExtraCodepoints);
        extra.num_chars = static_cast<int>(std::size(kExtraCodepoints));
        extra.chardata_for_range = store.back().data();
        ranges.push_back(extra);

        // Doubles the smaller side after each failed try: 512x512, 1024x512, 1024x1024 and so on
        // up to 4096x4096; the next width, 8192, ends the loop.
        for (int w = 512, h = 512; w <= 4096; (w <= h ? w : h) *= 2) {
            std::vector<std::uint8_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
            stbtt_pack_context pc;
            // Rows are tightly packed (stride 0), with 2 pixels of padding so that filtered
            // sampling does not pick up a neighbouring glyph.
            if (!stbtt_PackBegin(&pc, pixels.data(), w, h, 0, 2, nullptr)) break;
            const int ok = stbtt_PackFontRanges(&pc, data.data(), 0, ranges.data(), static_cast<int>(ranges.size()));
            stbtt_PackEnd(&pc);
            // One glyph that does not fit fails the whole try; the next starts over with a new,
            // larger buffer.
            if (!ok) continue;
            b.atlas.width = w;
            b.atlas.height = h;
            b.atlas.bakeSize = size;
            b.atlas.pixels = std::move(pixels);
            for (size_t k = 0; k < std::size(kRanges); ++k)
                for (int i = 0; i < kRanges[k].count; ++i)
                    b.chars[static_cast<char32_t>(kRanges[k].first + i)] = store[k][static_cast<size_t>(i)];
            for (size_t i = 0; i < std::size(kExtraCodepoints); ++i)
                b.chars[static_cast<char32_t>(kExtraCodepoints[i])] = store.back()[i];
            return;
        }
        Log::Error("Font atlas for " + fileName + " at " + std::to_string(static_cast<int>(size)) +
                   " px did not fit; text at that size draws nothing");
    }
};

Font::Font() : impl_(std::make_unique<Impl>()) {}
Font::~Font() = default;

std::vector<std::string> Font::SearchDirectories() {
    std::vector<std::string> dirs;
    if (const char* env = std::getenv("BR_FONT_DIR"); env && *env) dirs.emplace_back(env);
    for (const char* d : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu", "/usr/share/fonts/TTF",
                          "/usr/local/share/fonts", "/usr/share/fonts/truetype"})
        dirs.emplace_back(d);
    return dirs;
}

std::string Font::Find(const std::string& fileName) {
    std::error_code ec;
    for (const std::string& d : SearchDirectories()) {
        // The first match wins, so BR_FONT_DIR overrides the system directories. Subdirectories
        // are not searched, and an absolute fileName replaces d altogether.
        const std::filesystem::path p = std::filesystem::path(d) / fileName;
        if (std::filesystem::is_regular_file(p, ec)) return p.string();
    }
    return {};
}

// The result is not null even on failure; valid_ is set last, once the metrics are read, and the
// other methods test it.
std::shared_ptr<Font> Font::Load(const std::string& fileName) {
    std::shared_ptr<Font> font(new Font());
    font->fileName_ = fileName;
    const std::string path = Find(fileName);
    if (path.empty()) {
        std::string dirs;
        for (const std::string& d : SearchDirectories()) dirs += (dirs.empty() ? "" : ", ") + d;
        Log::Error("Font not found: " + fileName + " (searched " + dirs + "; set BR_FONT_DIR); text will not be drawn");
        return font;
    }
    std::ifstream in(path, std::ios::binary);
    font->impl_->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    Impl& im = *font->impl_;
    // An unreadable or empty file leaves no bytes to parse, hence the -1. Index 0 picks the first
    // font of a collection.
    const int offset = im.data.empty() ? -1 : stbtt_GetFontOffsetForIndex(im.data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&im.info, im.data.data(), offset)) {
        Log::Error("Font file is not a readable TrueType font: " + path + "; text will not be drawn");
        im.data.clear();
        return font;
    }
    stbtt_GetFontVMetrics(&im.info, &im.ascent, &im.descent, &im.lineGap);
    // Pixels per font unit at size 1: with 2000 units to the em, an advance of 1000 units becomes
    // 0.5, or 8 at size 16.
    im.emScale = stbtt_ScaleForMappingEmToPixels(&im.info, 1.0f);
    font->valid_ = true;
    return font;
}

std::shared_ptr<Font> Font::Default(FontStyle style) {
    // Per thread, like the current world: a font fills its metric caches and bakes as it is
    // used, so a font is never handed to worlds on two threads.
    thread_local std::shared_ptr<Font> fonts[2];
    const int i = style == FontStyle::Bold ? 1 : 0;
    // A failed load is kept as well, so a missing font is searched for and logged once per thread
    // and style.
    if (!fonts[i]) fonts[i] = Load(i ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
    return fonts[i];
}

float Font::Ascent(float size) const {
    return valid_ ? impl_->ascent * impl_->emScale * size : 0;
}
float Font::Descent(float size) const {
    return valid_ ? impl_->descent * impl_->emScale * size : 0;
}
float Font::LineHeight(float size) const {
    // Descent is normally negative, below the baseline, so subtracting it adds its depth: 1500 -
    // (-500) + 100 = 2100 units, which at 2000 units per em is 21 for size 20.
    return valid_ ? (impl_->ascent - impl_->descent + impl_->lineGap) * impl_->emScale * size : 0;
}

bool Font::HasGlyph(char32_t cp) const {
    // Testing coverage first keeps characters no atlas holds out of the cache, even if the font
    // has them.
    if (!valid_ || !Covered(cp)) return false;
    auto it = impl_->hasGlyph.find(cp);
    if (it != impl_->hasGlyph.end()) return it->second;
    const bool has = stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(cp)) != 0;
    impl_->hasGlyph[cp] = has;
    return has;
}

float Font::Advance(char32_t cp, float size) const {
    if (!valid_) return 0;
    // Glyph makes the same substitution, so the measured width belongs to the glyph drawn. Done
    // before the lookup, it lets missing characters share a cache entry.
    if (!HasGlyph(cp)) cp = ReplacementCharacterFor();
    auto it = impl_->advance.find(cp);
    if (it == impl_->advance.end()) {
        int adv = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(&impl_->info, static_cast<int>(cp), &adv, &lsb);
        it = impl_->advance.emplace(cp, adv * impl_->emScale).first;
    }
    return it->second * size;
}

float Font::Kerning(char32_t a, char32_t b, float size) const {
    if (!valid_) return 0;
    // The pair is ordered, with a in the high 32 bits: 'A' then 'V' gives 0x0000004100000056, and
    // 'V' then 'A' is a separate entry.
    const std::uint64_t key = (static_cast<std::uint64_t>(a) << 32) | b;
    auto it = impl_->kerning.find(key);
    if (it == impl_->kerning.end())
        it = impl_->kerning
                 .emplace(key, stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(a), static_cast<int>(b)) *
                                   impl_->emScale)
                 .first;
    return it->second * size;
}

const FontAtlas* Font::AtlasFor(float pixelSize) {
    if (!valid_) return nullptr;
    // The small bake serves up to half again its size; beyond, the large one.
    const int i = pixelSize <= kSmallBake * 1.5f ? 0 : 1;
    Impl::Bake& b = impl_->bakes[i];
    if (!b.baked) impl_->DoBake(b, i == 0 ? kSmallBake : kLargeBake, fileName_);
    // The pointer is into the Impl, so it is good for as long as the font lives.
    return b.atlas.width > 0 ? &b.atlas : nullptr;
}

bool Font::Glyph(const FontAtlas& atlas, char32_t cp, BakedGlyph& out) const {
    if (!valid_) return false;
    for (const Impl::Bake& b : impl_->bakes) {
        // The caller must pass the very object AtlasFor returned; a copy matches neither bake and
        // gives false.
        if (&b.atlas != &atlas) continue;
        if (!HasGlyph(cp)) cp = ReplacementCharacterFor();
        auto it = b.chars.find(cp);
        if (it == b.chars.end()) return false;
        const stbtt_packedchar& pc = it->second;
        out.x0 = pc.xoff;
        out.x1 = pc.xoff2;
        // stb measures y downwards from the baseline and the result runs upwards, so the ends
        // swap: yoff -12 and yoff2 3 become y1 = 12 and y0 = -3. Offsets are in pixels at the
        // atlas's bakeSize, not at the size being drawn.
        out.y0 = -pc.yoff2;
        out.y1 = -pc.yoff;
        out.u0 = pc.x0 / static_cast<float>(atlas.width);
        // Rows count from the top of the atlas, so v0 goes with the glyph's top edge y1, and v1
        // with y0.
        out.v0 = pc.y0 / static_cast<float>(atlas.height);
        out.u1 = pc.x1 / static_cast<float>(atlas.width);
        out.v1 = pc.y1 / static_cast<float>(atlas.height);
        return true;
    }
    return false;
}

}  // namespace Platform
