// The names the pages and the document's stylesheet share for the web
// fonts: font families, their CSS classes and their files, all plain
// ASCII made from numbers.
#pragma once

#include "engine/PageContent.h"

#include <charconv>
#include <cstdint>
#include <string>

namespace folivex::html {

// The folder of the fonts and their stylesheet inside the output folder,
// and the names of the stylesheet and of the record of the glyph plan the
// fonts were written from (GlyphPlanRecord) in it.
inline constexpr const char* FontFolder = "fonts/";
inline constexpr const char* FontStylesheet = "fonts.css";
inline constexpr const char* GlyphPlanRecordName = "glyphplan.txt";

// "fv3" for font 3's first web font, "fv3x1" for its second, and so on; the
// same string names the font's class in the stylesheet and its file.
inline void appendWebFontFamily(std::string& out, int32_t font, int32_t face) {
    char digits[16];
    out += "fv";
    out.append(digits, std::to_chars(digits, digits + sizeof digits, font).ptr);
    if (face <= 0) return;
    out += 'x';
    out.append(digits, std::to_chars(digits, digits + sizeof digits, face).ptr);
}

inline std::string webFontFamily(int32_t font, int32_t face) {
    std::string name;
    appendWebFontFamily(name, font, face);
    return name;
}

// The document's font of zero-width glyphs, and the class of glyphs
// written as private-use code points (not selectable).
inline constexpr const char* BlankFontFamily = "fvzw";
inline constexpr const char* UnselectableClass = "fvu";

inline const char* genericFamilyName(engine::GenericFamily generic) {
    switch (generic) {
    case engine::GenericFamily::SansSerif: return "sans-serif";
    case engine::GenericFamily::Monospace: return "monospace";
    case engine::GenericFamily::Serif: break;
    }
    return "serif";
}

}  // namespace folivex::html
