/*
 * Fetches the font's dictionary by its reference and, for a Type0 font, reads the value from the
 * first entry of DescendantFonts. A missing or mistyped object on the way ends in DefaultCharset.
 */
#include "engine/FontCharset.h"

#include <poppler/GfxFont.h>
#include <poppler/Object.h>
#include <poppler/XRef.h>

namespace folivex::engine {

namespace {

int32_t charsetOfDescendant(const Object& fontDict) {
    Object descendants = fontDict.dictLookup("DescendantFonts");
    if (!descendants.isArray() || descendants.arrayGetLength() < 1) return DefaultCharset;
    Object descendant = descendants.arrayGet(0);
    if (!descendant.isDict()) return DefaultCharset;
    Object charset = descendant.dictLookup("WinCharSet");
    // A number stored as a real is not an integer object and gives the default too.
    return charset.isInt() ? charset.getInt() : DefaultCharset;
}

}  // namespace

int32_t windowsCharset(XRef* xref, const GfxFont& font) {
    const Ref* id = font.getID();
    // Checked before the fetch, as getID may hold a number outside the cross-reference table.
    if (!xref || !id || id->num < 0 || id->num >= xref->getNumObjects() || id->gen > 65535) return DefaultCharset;
    // Fonts written inline in a resource dictionary have made-up numbers
    // that fetch nothing.
    Object fontDict = xref->fetch(*id);
    if (!fontDict.isDict()) return DefaultCharset;
    Object subtype = fontDict.dictLookup("Subtype");
    if (!subtype.isName("Type0")) return DefaultCharset;
    return charsetOfDescendant(fontDict);
}

}  // namespace folivex::engine
