// Bold and italic as a font says them about itself, beyond the style
// suffixes of its name: the font descriptor's weight, italic angle and
// flags, and the weight and slant words of common face names (TeX's
// Computer Modern and EC faces, URW's "-Medi" and "Ital", "Demi", "Heavy"
// and the like).
#pragma once

#include <string>
#include <string_view>

class GfxFont;
class XRef;

namespace folivex::engine {

struct FontStyle {
    bool bold = false;
    bool italic = false;
    // A symbol face (TeX's CMSY, CMEX, AMS) whose descriptor gives an italic
    // angle for placing accents, not because its glyphs lean.
    bool upright = false;
};

// The style the face name's words give; a subset prefix is skipped.
FontStyle styleOfFontName(std::string_view name);

// The descriptor's /FontWeight (600 and more: bold) and /ItalicAngle (not
// 0: italic), of the descendant font for a composite font; values outside
// 1..1000 or +-60 degrees count as absent.
FontStyle styleOfFontDescriptor(XRef* xref, const GfxFont& font);

// Both of the above (the angle not for upright symbol faces) and the
// ForceBold and Italic flags.
FontStyle describedFontStyle(XRef* xref, const GfxFont& font);

// A substitute face whose own name says it is bold or italic draws that
// style already: the flag is dropped so that it is not applied twice.
void dropStyleOfStyledFace(const std::string& faceName, bool& bold, bool& italic);

}  // namespace folivex::engine
