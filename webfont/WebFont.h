// Web fonts made from a PDF's embedded font programs: FreeType reads the
// program's outlines; we write a new OpenType/CFF font holding only the
// glyphs the converted pages use, with the PDF's advance widths and a cmap
// for exactly the code points the HTML writes, compressed as WOFF2. Nothing
// of the source program's tables is copied.
#pragma once

#include "platform/Result.h"
#include "webfont/GlyphPath.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace folivex::webfont {

// Every font we write puts its ascent at this fraction of the em (hhea,
// OS/2 typo and win metrics alike), so that a block with line-height 1 has
// its top exactly this far above the baseline.
inline constexpr double AscentEm = 0.8;

// A font program as the PDF embeds it (Type 1, CFF, CID-keyed CFF,
// TrueType, OpenType), parsed by FreeType. Programs FreeType rejects, or
// with absurd numbers (no glyphs, an impossible units-per-em), do not load.
class FontProgram {
public:
    static platform::Result<FontProgram> load(std::vector<uint8_t> bytes);

    FontProgram(FontProgram&&) noexcept;
    FontProgram& operator=(FontProgram&&) noexcept;
    ~FontProgram();

    unsigned glyphCount() const;
    unsigned unitsPerEm() const;
    bool isCidKeyed() const;  // a CID-keyed CFF: glyph indices are CIDs mapped by the program
    bool hasGlyphNames() const;
    // A hash of the program's bytes (64-bit FNV-1a), the same in every run:
    // tells whether two conversions drew their glyphs from the same program.
    uint64_t fingerprint() const;

    // The glyph index for a glyph name; 0 when the program has no such glyph.
    unsigned glyphForName(const std::string& name) const;
    // glyphForName's answer for each name, found in one pass over the
    // program's glyph names rather than one pass for each name.
    std::vector<unsigned> glyphsForNames(const std::vector<std::string>& names) const;
    // The glyph index for a code through the program's own cmap subtable
    // (platform, encoding); 0 when there is no such subtable or entry.
    unsigned glyphForCode(uint16_t platformId, uint16_t encodingId, uint32_t code) const;
    // The glyph's outline in font units, unhinted (see Impl::outline).
    platform::Result<GlyphPath> glyphOutline(unsigned glyphIndex) const;

    struct Impl;
    const Impl& impl() const { return *impl_; }

private:
    explicit FontProgram(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// One glyph of a web font: the source glyph it draws, the code point the
// HTML writes for it, and its advance as the PDF gives it.
struct GlyphSlot {
    unsigned glyphIndex = 0;  // in the source program; a CID a CID-keyed program lacks draws nothing
    char32_t codePoint = 0;   // the cmap entry; distinct within one request
    double advance = 0;       // thousandths of an em (PDF glyph space)
    bool blank = false;       // an empty glyph, whatever glyphIndex says
};

struct WebFontRequest {
    std::string familyName;  // name table family, plain ASCII letters and digits
    std::vector<GlyphSlot> glyphs;
};

// The WOFF2 bytes of a web font of `request`'s glyphs drawn from `program`.
// Fails (and the caller keeps its substitute face) when an outline is
// beyond our limits or the font cannot be written, and for a request of no
// glyphs (a font that maps nothing is no font browsers accept).
platform::Result<std::vector<uint8_t>> buildWoff2(const FontProgram& program, const WebFontRequest& request);

// Whether buildWoff2 can draw the program's glyph: FreeType reads it, its
// outline is within our limits and fits a charstring. A glyph that fails
// this fails every web font it is put in, so its text keeps the substitute
// face instead.
platform::Status checkGlyph(const FontProgram& program, unsigned glyphIndex);

// The same for a font of blank glyphs only (no source program): the
// document's font of zero-width glyphs for the letters a ligature stands for.
platform::Result<std::vector<uint8_t>> buildBlankWoff2(const WebFontRequest& request);

}  // namespace folivex::webfont
