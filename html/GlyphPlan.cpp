/*
 * Decides once per glyph which code point it is written as and in which web font of its source
 * font, then lists the resulting fonts. Placing a glyph sorts its text into what the web fonts
 * cannot carry, a first character and further ones. The first character is part of a lookup key,
 * and only an unknown key claims a new slot. The lists for the font files are read from the slots
 * and blanks gathered up to that moment.
 */
#include "html/GlyphPlan.h"

#include <algorithm>

namespace folivex::html {

namespace {

constexpr char32_t Space = U' ';
// Cannot clash with a real character, since controls are never usable.
constexpr char32_t NoCharacter = 0;  // the key of a glyph written as a private-use point

webfont::GlyphSlot blankSpace() {
    webfont::GlyphSlot space;
    space.codePoint = Space;
    space.advance = GlyphPlan::SpaceAdvance;
    space.blank = true;
    return space;
}

}  // namespace

bool isWhiteSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == U'\f' || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

std::u32string codePointsOf(std::u16string_view text) {
    std::u32string points;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t unit = text[i];
        bool high = unit >= 0xD800 && unit <= 0xDBFF;
        if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            // The low half is consumed here too: D835 DC00 gives 0x10000 + (0x35 << 10) + 0 =
            // U+1D400.
            points.push_back(0x10000 + ((unit - 0xD800) << 10) + (text[++i] - 0xDC00));
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            points.push_back(0xFFFD);
        } else {
            points.push_back(unit);
        }
    }
    return points;
}

bool isUsableCharacter(char32_t c) {
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return false;
    if (c == 0xA0 || c == 0xAD || c == 0x2028 || c == 0x2029 || c == 0xFEFF || c == 0xFFFD) return false;
    if ((c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F)) return false;
    if (c >= 0xD800 && c <= 0xDFFF) return false;
    // The mask catches the last two code points of every plane, such as U+1FFFF.
    if ((c & 0xFFFE) == 0xFFFE || (c >= 0xFDD0 && c <= 0xFDEF) || c > 0x10FFFF) return false;
    return true;
}

bool isRightToLeft(char32_t c) {
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF) ||
           (c >= 0x10800 && c <= 0x10FFF) || (c >= 0x1E800 && c <= 0x1EFFF);
}

std::optional<GlyphPlacement> GlyphPlan::place(int32_t font, uint32_t glyph, double advance, std::u16string_view text) {
    // Most glyphs stand for one character of the basic plane, and most of
    // those for a printable ASCII character other than the space.
    if (text.size() == 1 && text[0] > U' ' && text[0] < 0x7F) return placed(font, glyph, advance, char32_t(text[0]));
    // A single unit that is no surrogate is a whole character, so this gives what the general path
    // below would, without building a string.
    if (text.size() == 1 && (text[0] < 0xD800 || text[0] > 0xDFFF)) {
        char32_t character = text[0];
        if (isWhiteSpace(character) || isRightToLeft(character)) return std::nullopt;
        std::optional<char32_t> first;
        if (isUsableCharacter(character)) first = character;
        return placed(font, glyph, advance, first);
    }
    std::u32string characters = codePointsOf(text);
    // Empty text must not count as white space, though all_of holds for it: such a glyph still
    // gets a private-use point.
    if (!characters.empty() && std::all_of(characters.begin(), characters.end(), isWhiteSpace)) return std::nullopt;
    if (std::any_of(characters.begin(), characters.end(), isRightToLeft)) return std::nullopt;
    std::optional<char32_t> first;
    if (!characters.empty() && isUsableCharacter(characters.front()) && !isWhiteSpace(characters.front()))
        first = characters.front();
    // A copy, because the known placement is shared by all texts with the same first character,
    // while the blanks belong to this text alone. For "ffi" the code point is f and the blanks are
    // "fi".
    GlyphPlacement placement = placed(font, glyph, advance, first);
    if (first) {
        for (size_t i = 1; i < characters.size(); ++i)
            if (isUsableCharacter(characters[i]) && !isWhiteSpace(characters[i])) placement.blanks += characters[i];
        blanks_.insert(placement.blanks.begin(), placement.blanks.end());
    }
    return placement;
}

// The advance is not part of the key, so the one given at first sight stays for the glyph.
const GlyphPlacement& GlyphPlan::placed(int32_t font, uint32_t glyph, double advance, std::optional<char32_t> first) {
    GlyphKey key{font, glyph, first.value_or(NoCharacter)};
    auto known = placed_.find(key);
    if (known == placed_.end()) known = placed_.emplace(key, assign(fonts_[font], glyph, advance, first)).first;
    return known->second;
}

GlyphPlacement GlyphPlan::assign(Font& font, uint32_t glyph, double advance, std::optional<char32_t> character) {
    GlyphPlacement placement;
    placement.advance = advance;
    if (character) {
        placement.codePoint = *character;
    } else {
        placement.codePoint = font.nextPrivateUse++;
        placement.privateUse = true;
    }
    // Takes the first face where the code point is free. If glyph 5 already holds "a" in face 0,
    // glyph 9 with the same "a" goes to face 1, which is added when missing.
    size_t face = 0;
    while (face < font.faces.size() && font.faces[face].slotOf.count(placement.codePoint)) ++face;
    if (face == font.faces.size()) font.faces.emplace_back();
    Face& target = font.faces[face];
    // The index is taken before the slot is appended, so it names the slot added next.
    target.slotOf.emplace(placement.codePoint, target.slots.size());
    target.slots.push_back(webfont::GlyphSlot{glyph, placement.codePoint, advance, false});
    placement.face = int32_t(face);
    return placement;
}

std::vector<GlyphPlan::WebFace> GlyphPlan::faces() const {
    std::vector<WebFace> all;
    for (const auto& [number, font] : fonts_) {
        for (size_t face = 0; face < font.faces.size(); ++face) {
            WebFace web{number, int32_t(face), font.faces[face].slots};
            // Goes into the copy, leaving the plan unchanged. It cannot collide with a planned
            // glyph, since white space never gets a slot.
            web.glyphs.push_back(blankSpace());
            all.push_back(std::move(web));
        }
    }
    return all;
}

std::vector<webfont::GlyphSlot> GlyphPlan::blankGlyphs() const {
    std::vector<webfont::GlyphSlot> glyphs;
    // The set yields each character once, in ascending order, however many ligatures share it.
    for (char32_t c : blanks_) glyphs.push_back(webfont::GlyphSlot{0, c, 0, true});
    return glyphs;
}

}  // namespace folivex::html
