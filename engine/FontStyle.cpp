#include "engine/FontStyle.h"

#include <poppler/GfxFont.h>
#include <poppler/Object.h>
#include <poppler/XRef.h>

#include <cctype>
#include <cmath>
#include <unordered_map>

namespace folivex::engine {

namespace {

enum class Where {
    Start,  // the name begins with it
    Word,   // anywhere, not followed by a lower-case letter ("-Medi" but not "-Medium")
};

struct NamePattern {
    std::string_view text;
    Where where;
    bool bold;
    bool italic;
    bool upright = false;  // symbol faces whose descriptor angle only places accents
};

// Computer Modern and EC (SF*) faces say their style in their first
// letters: BX bold extended, B bold, TI text italic, SL slanted, MI math
// italic, SS sans. Other families say it in a word of the name.
constexpr NamePattern Patterns[] = {
    {"CMBXTI", Where::Start, true, true},
    {"CMBXSL", Where::Start, true, true},
    {"CMBX", Where::Start, true, false},
    {"CMB", Where::Start, true, false},  // CMB10; only when a digit follows, see matches()
    {"CMSSBX", Where::Start, true, false},
    {"CMSSDC", Where::Start, true, false},
    {"CMSSI", Where::Start, false, true},
    {"CMTI", Where::Start, false, true},
    {"CMSL", Where::Start, false, true},
    {"CMITT", Where::Start, false, true},
    {"CMMIB", Where::Start, true, true},
    {"CMMI", Where::Start, false, true},
    {"CMSY", Where::Start, false, false, true},
    {"CMBSY", Where::Start, false, false, true},
    {"CMEX", Where::Start, false, false, true},
    {"MSAM", Where::Start, false, false, true},
    {"MSBM", Where::Start, false, false, true},
    {"SFBX", Where::Start, true, false},
    {"SFSX", Where::Start, true, false},
    {"SFBI", Where::Start, true, true},
    {"SFTI", Where::Start, false, true},
    {"SFSL", Where::Start, false, true},
    {"SFSI", Where::Start, false, true},
    {"-Medi", Where::Word, true, false},
    {"Semibold", Where::Word, true, false},
    {"SemiBold", Where::Word, true, false},
    {"Demi", Where::Word, true, false},
    {"Demibold", Where::Word, true, false},
    {"Heavy", Where::Word, true, false},
    {"Black", Where::Word, true, false},
    {"Bold", Where::Word, true, false},
    {"Ital", Where::Word, false, true},
    {"Italic", Where::Word, false, true},
    {"Oblique", Where::Word, false, true},
    {"Slanted", Where::Word, false, true},
};

bool isLower(char c) { return c >= 'a' && c <= 'z'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool matches(std::string_view name, const NamePattern& pattern) {
    if (pattern.where == Where::Start) {
        if (!name.starts_with(pattern.text)) return false;
        // "CMB" alone is a prefix of CM Bright (CMBR10) and others.
        if (pattern.text == "CMB") return name.size() > 3 && isDigit(name[3]);
        return true;
    }
    for (size_t at = name.find(pattern.text); at != std::string_view::npos; at = name.find(pattern.text, at + 1)) {
        size_t end = at + pattern.text.size();
        if (end == name.size() || !isLower(name[end])) return true;
    }
    return false;
}

std::string_view withoutSubsetPrefix(std::string_view name) {
    size_t plus = name.find('+');
    return plus == std::string_view::npos ? name : name.substr(plus + 1);
}

Object fontDescriptor(XRef* xref, const GfxFont& font) {
    const Ref* id = font.getID();
    if (!xref || !id || id->num < 0 || id->num >= xref->getNumObjects() || id->gen > 65535) return Object();
    // Fonts written inline in a resource dictionary have made-up numbers
    // that fetch nothing.
    Object fontDict = xref->fetch(*id);
    if (!fontDict.isDict()) return Object();
    if (fontDict.dictLookup("Subtype").isName("Type0")) {
        Object descendants = fontDict.dictLookup("DescendantFonts");
        if (!descendants.isArray() || descendants.arrayGetLength() < 1) return Object();
        fontDict = descendants.arrayGet(0);
        if (!fontDict.isDict()) return Object();
    }
    Object descriptor = fontDict.dictLookup("FontDescriptor");
    return descriptor.isDict() ? std::move(descriptor) : Object();
}

}  // namespace

FontStyle styleOfFontName(std::string_view name) {
    name = withoutSubsetPrefix(name);
    FontStyle style;
    for (const NamePattern& pattern : Patterns) {
        if (!matches(name, pattern)) continue;
        style.bold = style.bold || pattern.bold;
        style.italic = style.italic || pattern.italic;
        style.upright = style.upright || pattern.upright;
    }
    return style;
}

FontStyle styleOfFontDescriptor(XRef* xref, const GfxFont& font) {
    FontStyle style;
    Object descriptor = fontDescriptor(xref, font);
    if (!descriptor.isDict()) {
        // A font written inline: the library kept its weight, not its angle.
        style.bold = font.getWeight() >= GfxFont::W600;
        return style;
    }
    Object weight = descriptor.dictLookup("FontWeight");
    if (weight.isNum() && weight.getNum() >= 1 && weight.getNum() <= 1000) style.bold = weight.getNum() >= 600;
    Object angle = descriptor.dictLookup("ItalicAngle");
    if (angle.isNum() && std::fabs(angle.getNum()) <= 60) style.italic = angle.getNum() != 0;
    return style;
}

FontStyle describedFontStyle(XRef* xref, const GfxFont& font) {
    FontStyle style = styleOfFontDescriptor(xref, font);
    if (font.getName()) {
        FontStyle named = styleOfFontName(*font.getName());
        style.bold = style.bold || named.bold;
        style.italic = named.italic || (style.italic && !named.upright);
    }
    style.bold = style.bold || font.isBold();
    style.italic = style.italic || font.isItalic();
    return style;
}

void dropStyleOfStyledFace(const std::string& faceName, bool& bold, bool& italic) {
    // Asked for every text run, always of the few faces the font name map
    // names: each face's style is worked out once per thread.
    thread_local std::unordered_map<std::string, FontStyle> styleOfFace;
    auto [found, added] = styleOfFace.try_emplace(faceName);
    if (added) found->second = styleOfFontName(faceName);
    FontStyle own = found->second;
    if (own.bold) bold = false;
    if (own.italic) italic = false;
}

}  // namespace folivex::engine
