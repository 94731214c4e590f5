// Building the OpenType/CFF font of a request: check the request, write one
// charstring per slot in code-point order (so the cmap needs one segment
// per run of code points), then the tables around them.
#include "webfont/OpenTypeBuilder.h"

#include "webfont/CffTable.h"
#include "webfont/CharString.h"
#include "webfont/CmapTable.h"
#include "webfont/FontLimits.h"
#include "webfont/FontProgramImpl.h"
#include "webfont/SfntFile.h"
#include "webfont/SfntTables.h"

#include <algorithm>
#include <cmath>

namespace folivex::webfont {

using platform::fail;
using platform::FailureKind;
using platform::Result;

namespace {

constexpr size_t LongestName = 63;  // PostScript names

// Letters, digits and hyphens only: the name goes into the name table and
// the CFF as a PostScript name.
std::string plainName(const std::string& requested) {
    std::string name;
    // Other characters are dropped, not replaced: "My Font_1" becomes "MyFont1", and a name with
    // nothing left becomes "WebFont". Keeping to ASCII matters because nameTable writes each byte
    // as one UTF-16 unit.
    for (char c : requested)
        if (((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-') &&
            name.size() < LongestName)
            name += c;
    return name.empty() ? "WebFont" : name;
}

// Surrogates are not characters, and U+FFFF is taken by the closing segment of the format 4 cmap.
bool usableCodePoint(char32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF) && c != 0xFFFF; }

platform::Status checkRequest(const FontProgram* program, const WebFontRequest& request) {
    // A font of .notdef alone maps nothing, and the sanitizer refuses it.
    if (request.glyphs.empty()) return fail(FailureKind::BadInput, "no glyphs for the font");
    // With .notdef added, the largest request makes 65535 glyphs, which still fits the 16-bit
    // counts in maxp and hhea.
    if (request.glyphs.size() > MostGlyphsPerRequest)
        return fail(FailureKind::BadInput, "too many glyphs for one font");
    std::vector<char32_t> codes;
    for (const GlyphSlot& slot : request.glyphs) {
        if (!usableCodePoint(slot.codePoint)) return fail(FailureKind::BadInput, "a glyph has no usable code point");
        // A null program passes only if every slot is blank; writtenGlyph relies on this when it
        // dereferences the program.
        if (!slot.blank && (!program || slot.glyphIndex >= program->glyphCount()))
            return fail(FailureKind::BadInput, "a glyph is not in the font program");
        codes.push_back(slot.codePoint);
    }
    // Sorting brings equal code points together, so comparing neighbours finds each duplicate.
    // writeCmapTable needs every code point once.
    std::sort(codes.begin(), codes.end());
    if (std::adjacent_find(codes.begin(), codes.end()) != codes.end())
        return fail(FailureKind::BadInput, "two glyphs share a code point");
    return {};
}

// Thousandths of an em to font units, within what hmtx and charstrings hold.
uint16_t advanceUnits(double thousandths, unsigned unitsPerEm) {
    // Clamping would let a NaN through, and converting that to an integer is undefined.
    if (!std::isfinite(thousandths)) return 0;
    // At 2048 units per em, 333 thousandths is 681.984 and becomes 682. Negative advances become
    // 0.
    return uint16_t(std::clamp(std::round(thousandths * unitsPerEm / 1000), 0.0, 32767.0));
}

PathBounds united(const PathBounds& a, const PathBounds& b) {
    return {std::min(a.xMin, b.xMin), std::min(a.yMin, b.yMin), std::max(a.xMax, b.xMax), std::max(a.yMax, b.yMax)};
}

// A slot's outline and the charstring that draws it.
struct WrittenGlyph {
    // Kept beside the charstring because the caller takes the glyph's bounds from it. It stays
    // empty for a blank slot, whose charstring then carries only the advance and the end.
    GlyphPath path;
    std::vector<uint8_t> charString;
};

Result<WrittenGlyph> writtenGlyph(const FontProgram* program, const GlyphSlot& slot, uint16_t advance,
                                  unsigned unitsPerEm) {
    WrittenGlyph written;
    if (!slot.blank) {
        Result<GlyphPath> outline = program->impl().outline(slot.glyphIndex);
        if (!outline) return outline.failure();
        written.path = std::move(outline).value();
    }
    Result<std::vector<uint8_t>> charString = writeCharString(written.path, advance, unitsPerEm);
    if (!charString) return charString.failure();
    written.charString = std::move(charString).value();
    return written;
}

}  // namespace

platform::Status checkGlyph(const FontProgram& program, unsigned glyphIndex) {
    if (glyphIndex >= program.glyphCount()) return fail(FailureKind::BadInput, "a glyph is not in the font program");
    // Runs the same steps as the build and drops the result, so an outline that cannot be read or
    // written is found before a whole font is attempted. The limit on all outlines together is
    // applied only in buildOpenType.
    Result<WrittenGlyph> written = writtenGlyph(&program, GlyphSlot{glyphIndex, 0, 0, false}, 0, program.unitsPerEm());
    if (!written) return written.failure();
    return {};
}

Result<std::vector<uint8_t>> buildOpenType(const FontProgram* program, const WebFontRequest& request) {
    if (platform::Status checked = checkRequest(program, request); !checked) return checked.failure();
    std::vector<GlyphSlot> slots = request.glyphs;
    // The sorted position decides the glyph id: slots for U+0042, U+0041 and U+0043 become glyphs
    // 2, 1 and 3, a single cmap run. The code points are distinct by now, so the order of the
    // request does not affect the ids.
    std::sort(slots.begin(), slots.end(),
              [](const GlyphSlot& a, const GlyphSlot& b) { return a.codePoint < b.codePoint; });

    FontFacts facts;
    facts.familyName = plainName(request.familyName);
    facts.unitsPerEm = program ? program->unitsPerEm() : 1000;
    CffFont cff;
    cff.postScriptName = facts.familyName;
    cff.unitsPerEm = facts.unitsPerEm;

    // Glyph 0, .notdef: empty.
    facts.advances.push_back(0);
    // The advances, bounds and charstrings are parallel lists indexed by glyph id, so each glyph
    // must be added to all three.
    facts.bounds.push_back({});
    // An empty path has no step that could fail to fit, so the value is taken without a check.
    cff.charStrings.push_back(writeCharString({}, 0, facts.unitsPerEm).value());
    size_t outlineBytes = 0;
    bool anyInk = false;
    std::vector<CmapEntry> cmap;
    for (const GlyphSlot& slot : slots) {
        const uint16_t advance = advanceUnits(slot.advance, facts.unitsPerEm);
        Result<WrittenGlyph> written = writtenGlyph(program, slot, advance, facts.unitsPerEm);
        if (!written) return written.failure();
        outlineBytes += written->charString.size();
        // Tested after each glyph, so an oversized request stops early instead of writing every
        // outline first.
        if (outlineBytes > MostOutlineBytesPerFont)
            return fail(FailureKind::OverBudget, "the font's outlines are too large");
        const PathBounds box = boundsOf(written->path);
        if (!written->path.empty()) {
            // The first inked box replaces the initial zero box. Uniting with zeros would pull the
            // origin in: x ranges 100 to 400 and 50 to 300 must give 50 to 400, not 0 to 400.
            // Empty glyphs are left out for the same reason.
            facts.fontBounds = anyInk ? united(facts.fontBounds, box) : box;
            anyInk = true;
        }
        // The list's size before the push below is this glyph's id: .notdef is already in it, so
        // the first slot gets 1. Adding the advance first would shift every mapping by one.
        cmap.push_back({slot.codePoint, uint16_t(facts.advances.size())});
        facts.advances.push_back(advance);
        facts.bounds.push_back(box);
        cff.charStrings.push_back(std::move(written->charString));
    }
    // Copied only after the loop, when the box is complete, so the CFF and head tables are given
    // the same bounds.
    cff.bounds = facts.fontBounds;
    if (!slots.empty()) {
        facts.firstCodePoint = slots.front().codePoint;
        facts.lastCodePoint = slots.back().codePoint;
    }

    std::vector<SfntTable> tables;
    // The tags are listed in ascending byte order, capitals before small letters, as the table
    // directory has them. A new table belongs at its sorted place.
    tables.push_back({"CFF ", writeCffTable(cff)});
    tables.push_back({"OS/2", os2Table(facts)});
    tables.push_back({"cmap", writeCmapTable(cmap)});
    tables.push_back({"head", headTable(facts)});
    tables.push_back({"hhea", hheaTable(facts)});
    tables.push_back({"hmtx", hmtxTable(facts)});
    tables.push_back({"maxp", maxpTable(facts)});
    tables.push_back({"name", nameTable(facts)});
    tables.push_back({"post", postTable(facts)});
    return writeSfnt(0x4F54544F, std::move(tables));  // 'OTTO'
}

}  // namespace folivex::webfont
