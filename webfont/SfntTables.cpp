// Writing the metric, naming and bookkeeping tables. Vertical metrics are
// the same fixed ascent and descent everywhere (hhea, OS/2 typo with
// USE_TYPO_METRICS, OS/2 win), so every browser on every system puts the
// baseline at the same height in a line box of one em.
#include "webfont/SfntTables.h"

#include "webfont/ByteWriter.h"
#include "webfont/WebFont.h"

#include <algorithm>
#include <cmath>

namespace folivex::webfont {

namespace {

int16_t floorUnits(double value) { return int16_t(std::clamp(std::floor(value), -32768.0, 32767.0)); }
int16_t ceilUnits(double value) { return int16_t(std::clamp(std::ceil(value), -32768.0, 32767.0)); }
int16_t emFraction(const FontFacts& facts, double fraction) {
    return int16_t(std::lround(facts.unitsPerEm * fraction));
}

bool hasInk(const PathBounds& box) { return box.xMin != box.xMax || box.yMin != box.yMax; }

}  // namespace

int ascentUnits(unsigned unitsPerEm) { return int(std::lround(unitsPerEm * AscentEm)); }

std::vector<uint8_t> headTable(const FontFacts& facts) {
    ByteWriter out;
    out.u32(0x00010000);  // version 1.0
    out.u32(0x00010000);  // fontRevision 1.0
    out.u32(0);           // checkSumAdjustment, set once the whole font is known
    out.u32(0x5F0F3CF5);  // magic
    out.u16(0x0003);      // baseline at y=0, left sidebearing at x=0
    out.u16(facts.unitsPerEm);
    out.zeros(16);  // created and modified: none, so the same input gives the same bytes
    out.i16(floorUnits(facts.fontBounds.xMin));
    out.i16(floorUnits(facts.fontBounds.yMin));
    out.i16(ceilUnits(facts.fontBounds.xMax));
    out.i16(ceilUnits(facts.fontBounds.yMax));
    out.u16(0);  // macStyle
    out.u16(8);  // lowestRecPPEM
    out.i16(2);  // fontDirectionHint
    out.i16(0);  // indexToLocFormat (no loca)
    out.i16(0);  // glyphDataFormat
    return out.take();
}

std::vector<uint8_t> hheaTable(const FontFacts& facts) {
    const int ascent = ascentUnits(facts.unitsPerEm);
    uint16_t widest = 0;
    double leastLeft = 0, leastRight = 0, farthest = 0;
    bool first = true;
    for (size_t glyph = 0; glyph < facts.advances.size(); ++glyph) {
        widest = std::max(widest, facts.advances[glyph]);
        const PathBounds& box = facts.bounds[glyph];
        if (!hasInk(box)) continue;
        const double right = facts.advances[glyph] - box.xMax;
        leastLeft = first ? box.xMin : std::min(leastLeft, box.xMin);
        leastRight = first ? right : std::min(leastRight, right);
        farthest = first ? box.xMax : std::max(farthest, box.xMax);
        first = false;
    }
    ByteWriter out;
    out.u32(0x00010000);
    out.i16(ascent);
    out.i16(ascent - int(facts.unitsPerEm));  // descender
    out.i16(0);                               // lineGap
    out.u16(widest);
    out.i16(floorUnits(leastLeft));
    out.i16(floorUnits(leastRight));
    out.i16(ceilUnits(farthest));
    out.i16(1);  // caretSlopeRise
    out.i16(0);  // caretSlopeRun
    out.i16(0);  // caretOffset
    out.zeros(8);
    out.i16(0);  // metricDataFormat
    out.u16(uint32_t(facts.advances.size()));
    return out.take();
}

std::vector<uint8_t> hmtxTable(const FontFacts& facts) {
    ByteWriter out;
    for (size_t glyph = 0; glyph < facts.advances.size(); ++glyph) {
        out.u16(facts.advances[glyph]);
        out.i16(floorUnits(facts.bounds[glyph].xMin));
    }
    return out.take();
}

std::vector<uint8_t> maxpTable(const FontFacts& facts) {
    ByteWriter out;
    out.u32(0x00005000);  // version 0.5: outlines in CFF
    out.u16(uint32_t(facts.advances.size()));
    return out.take();
}

std::vector<uint8_t> os2Table(const FontFacts& facts) {
    const int ascent = ascentUnits(facts.unitsPerEm);
    const int descent = int(facts.unitsPerEm) - ascent;
    uint64_t total = 0, counted = 0;
    for (uint16_t advance : facts.advances)
        if (advance) total += advance, ++counted;
    ByteWriter out;
    out.u16(4);                                                                  // version
    out.i16(counted ? int16_t(std::min<uint64_t>(total / counted, 32767)) : 0);  // xAvgCharWidth
    out.u16(400);  // usWeightClass: the outlines carry the weight; CSS asks for normal
    out.u16(5);    // usWidthClass: medium
    out.u16(0);    // fsType: installable
    for (double fraction : {0.65, 0.6, 0.0, 0.075, 0.65, 0.6, 0.0, 0.35})  // sub- and superscript boxes
        out.i16(emFraction(facts, fraction));
    out.i16(emFraction(facts, 0.05));  // yStrikeoutSize
    out.i16(emFraction(facts, 0.25));  // yStrikeoutPosition
    out.i16(0);                        // sFamilyClass
    out.zeros(10);                     // panose: any
    out.zeros(16);                     // ulUnicodeRange1-4
    out.tag("    ");                   // achVendID
    out.u16(0x00C0);                   // fsSelection: REGULAR, USE_TYPO_METRICS
    out.u16(std::min<uint32_t>(facts.firstCodePoint, 0xFFFF));
    out.u16(std::min<uint32_t>(facts.lastCodePoint, 0xFFFF));
    out.i16(ascent);    // sTypoAscender
    out.i16(-descent);  // sTypoDescender
    out.i16(0);         // sTypoLineGap
    out.u16(ascent);    // usWinAscent
    out.u16(descent);   // usWinDescent
    out.zeros(8);       // ulCodePageRange1-2
    out.i16(0);         // sxHeight: unknown
    out.i16(0);         // sCapHeight: unknown
    out.u16(0);         // usDefaultChar
    out.u16(0x20);      // usBreakChar
    out.u16(0);         // usMaxContext: no layout features
    return out.take();
}

std::vector<uint8_t> nameTable(const FontFacts& facts) {
    struct NameRecord {
        uint16_t id;
        std::string text;
    };
    // Family, subfamily, unique id, full name, PostScript name.
    const NameRecord texts[] = {
        {1, facts.familyName}, {2, "Regular"}, {3, facts.familyName}, {4, facts.familyName}, {6, facts.familyName}};
    const size_t count = std::size(texts);
    ByteWriter out;
    out.u16(0);  // format
    out.u16(uint32_t(count));
    out.u16(uint32_t(6 + 12 * count));  // where the strings start
    uint32_t offset = 0;
    for (const auto& [id, text] : texts) {
        out.u16(3);       // Windows
        out.u16(1);       // Unicode BMP
        out.u16(0x0409);  // English
        out.u16(id);
        out.u16(uint32_t(2 * text.size()));
        out.u16(offset);
        offset += uint32_t(2 * text.size());
    }
    for (const auto& entry : texts)
        for (unsigned char c : entry.text) out.u16(c);  // ASCII as UTF-16BE
    return out.take();
}

std::vector<uint8_t> postTable(const FontFacts& facts) {
    ByteWriter out;
    out.u32(0x00030000);               // version 3: no glyph names
    out.u32(0);                        // italicAngle
    out.i16(emFraction(facts, -0.1));  // underlinePosition
    out.i16(emFraction(facts, 0.05));  // underlineThickness
    out.u32(0);                        // isFixedPitch
    out.zeros(16);                     // memory use hints
    return out.take();
}

}  // namespace folivex::webfont
