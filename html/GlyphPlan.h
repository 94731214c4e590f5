// The document-wide plan of the web fonts: which code point each glyph of
// an embedded font is written as, and in which of that font's web fonts.
// A glyph's place is decided the first time a page shows it and never
// revised, so pages are written as soon as they are captured and the fonts
// once, at the end of the document.
//
// - A glyph is written as the first character of its text; when another
//   glyph of the same font already has that character, it goes into the
//   font's second (third, ...) web font, where the character is free.
// - The further characters of a glyph that stands for several (the ffi
//   ligature) are written after it in the document's one font of
//   zero-width blank glyphs: they copy and are found, but draw nothing.
// - Only glyphs without a usable character get private-use code points;
//   the page makes those unselectable.
// Pages must be planned in page order: the plan is the writing step's.
#pragma once

#include "engine/PageContent.h"
#include "webfont/WebFont.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace folivex::html {

struct GlyphPlacement {
    int32_t face = 0;         // 0: the font's first web font
    char32_t codePoint = 0;   // what the page writes to draw the glyph
    double advance = 0;       // the glyph's advance in its web font, thousandths of an em
    bool privateUse = false;  // a made-up code point: not for copying
    std::u32string blanks;    // further characters, written in the zero-width font
};

class GlyphPlan {
public:
    // Every web font gets a blank space of this advance (thousandths of an
    // em) for the word spaces the page writes between glyphs.
    static constexpr double SpaceAdvance = 250;
    // Private-use code points are handed out from here (plane 15), clear of
    // any the document itself uses.
    static constexpr char32_t FirstPrivateUse = 0xF0000;

    // The glyph's place. `text` is the glyph's characters as UTF-16; its
    // first character decides the code point. Nothing for text the web fonts
    // do not carry (right-to-left letters, which the browser would reorder,
    // or white space, which the page writes as spaces).
    std::optional<GlyphPlacement> place(int32_t font, uint32_t glyph, double advance, std::u16string_view text);

    struct WebFace {
        int32_t font = 0;
        int32_t face = 0;
        std::vector<webfont::GlyphSlot> glyphs;  // with the blank space
    };
    // Every web font planned so far, by font and face.
    std::vector<WebFace> faces() const;
    // The zero-width glyphs for the characters ligatures stand for.
    std::vector<webfont::GlyphSlot> blankGlyphs() const;
    bool empty() const { return fonts_.empty(); }

    // The substitute face of a font's text, read where it fails to load: the
    // first one noted for the font counts.
    struct Substitute {
        std::string faceName;
        engine::GenericFamily generic = engine::GenericFamily::Serif;
    };
    void noteSubstitute(int32_t font, const std::string& faceName, engine::GenericFamily generic) {
        // Asked for every glyph: the face is only copied the first time.
        if (substitutes_.find(font) == substitutes_.end()) substitutes_.emplace(font, Substitute{faceName, generic});
    }
    const Substitute* substituteOf(int32_t font) const {
        auto found = substitutes_.find(font);
        return found == substitutes_.end() ? nullptr : &found->second;
    }

private:
    struct Face {
        std::map<char32_t, size_t> slotOf;  // code point -> index in slots
        std::vector<webfont::GlyphSlot> slots;
    };
    struct Font {
        std::vector<Face> faces;
        char32_t nextPrivateUse = FirstPrivateUse;
    };
    // The glyph's place without further characters, decided on first sight.
    const GlyphPlacement& placed(int32_t font, uint32_t glyph, double advance, std::optional<char32_t> first);
    GlyphPlacement assign(Font& font, uint32_t glyph, double advance, std::optional<char32_t> character);

    // A glyph's key: its font, its index and the character it stands for.
    struct GlyphKey {
        int32_t font = 0;
        uint32_t glyph = 0;
        char32_t character = 0;
        bool operator==(const GlyphKey&) const = default;
    };
    struct GlyphKeyHash {
        size_t operator()(const GlyphKey& key) const {
            uint64_t mixed = (uint64_t(uint32_t(key.font)) << 32 | key.glyph) * 0x9E3779B97F4A7C15ull;
            return size_t(mixed ^ (mixed >> 29) ^ (uint64_t(key.character) * 0xC2B2AE3D27D4EB4Full));
        }
    };
    std::unordered_map<GlyphKey, GlyphPlacement, GlyphKeyHash> placed_;
    std::map<int32_t, Font> fonts_;
    std::set<char32_t> blanks_;
    std::map<int32_t, Substitute> substitutes_;
};

// The text's code points (unpaired surrogates become U+FFFD).
std::u32string codePointsOf(std::u16string_view text);

// White space, the no-break and typographic spaces and the line and
// paragraph separators included: a glyph that
// stands for it is written as a plain space.
bool isWhiteSpace(char32_t c);

// False for what a page cannot carry as a glyph's own character: controls,
// line and paragraph separators, no-break and soft hyphen, format marks,
// U+FFFD, non-characters and surrogates.
bool isUsableCharacter(char32_t c);

// Right-to-left letters (Hebrew, Arabic, Syriac, Thaana, N'Ko and their
// presentation forms).
bool isRightToLeft(char32_t c);

}  // namespace folivex::html
