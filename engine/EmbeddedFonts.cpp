#include "engine/EmbeddedFonts.h"

#include <poppler/GfxFont.h>
#include <poppler/fofi/FoFiTrueType.h>
#include <poppler/goo/gmem.h>

#include <climits>
#include <optional>
#include <string>

namespace folivex::engine {

namespace {

using Rule = GlyphIndexMap::Rule;

constexpr int SimpleCodes = 256;
// Type 1 programs as FreeType presents them: an Adobe charmap, the custom
// one holding the program's built-in encoding.
constexpr uint16_t AdobePlatform = 7;
constexpr uint16_t AdobeCustomEncoding = 2;

// A table the library allocated, taken over into ours; negative or absurd
// entries become the missing glyph.
std::vector<uint32_t> takeLibraryTable(int* table, int length) {
    std::vector<uint32_t> glyphs;
    if (table && length > 0) {
        glyphs.reserve(size_t(length));
        for (int i = 0; i < length; ++i) glyphs.push_back(table[i] > 0 ? uint32_t(table[i]) : 0);
    }
    gfree(table);
    return glyphs;
}

std::unique_ptr<FoFiTrueType> trueTypeOf(const std::vector<uint8_t>& bytes) {
    if (bytes.size() > size_t(INT_MAX)) return nullptr;
    return FoFiTrueType::make(bytes.data(), int(bytes.size()));
}

// Type 1 and CFF simple fonts: the encoding's glyph name, looked up in the
// program; codes without a name fall back to the program's own encoding.
GlyphIndexMap byGlyphName(Gfx8BitFont& font, const webfont::FontProgram& program) {
    std::vector<std::string> names(SimpleCodes);
    for (int code = 0; code < SimpleCodes; ++code) {
        if (const char* name = font.getCharName(code)) names[code] = name;
    }
    std::vector<unsigned> named = program.glyphsForNames(names);
    std::vector<uint32_t> table(SimpleCodes, 0);
    for (int code = 0; code < SimpleCodes; ++code) {
        table[code] = !names[code].empty() ? named[code]
                                           : program.glyphForCode(AdobePlatform, AdobeCustomEncoding, uint32_t(code));
    }
    return GlyphIndexMap(Rule::Table, std::move(table));
}

// TrueType simple fonts: through the program's cmap as the library reads it
// ((3,1), (1,0), (3,0) with the symbol offset).
std::optional<GlyphIndexMap> byTrueTypeCmap(Gfx8BitFont& font, const std::vector<uint8_t>& bytes) {
    std::unique_ptr<FoFiTrueType> trueType = trueTypeOf(bytes);
    if (!trueType) return std::nullopt;
    std::vector<uint32_t> table = takeLibraryTable(font.getCodeToGIDMap(trueType.get()), SimpleCodes);
    if (table.size() != size_t(SimpleCodes)) return std::nullopt;
    return GlyphIndexMap(Rule::Table, std::move(table));
}

// CID TrueType: the font's CID-to-glyph table, else the CID itself.
GlyphIndexMap byCidToGid(GfxCIDFont& font) {
    int* table = font.getCIDToGID();
    if (!table || font.getCIDToGIDLen() == 0) return GlyphIndexMap(Rule::CidIsGlyph, {});
    std::vector<uint32_t> glyphs(table, table + font.getCIDToGIDLen());
    for (uint32_t& glyph : glyphs) glyph = int32_t(glyph) > 0 ? glyph : 0;
    return GlyphIndexMap(Rule::CidTable, std::move(glyphs));
}

// CID-keyed CFF in an OpenType wrapper: FreeType numbers its glyphs, so the
// CID goes through the CFF charset.
GlyphIndexMap byCffCharset(const std::vector<uint8_t>& bytes) {
    std::unique_ptr<FoFiTrueType> trueType = trueTypeOf(bytes);
    if (!trueType) return GlyphIndexMap(Rule::CidIsGlyph, {});
    int count = 0;
    std::vector<uint32_t> table = takeLibraryTable(trueType->getCIDToGIDMap(&count), count);
    if (table.empty()) return GlyphIndexMap(Rule::CidIsGlyph, {});
    return GlyphIndexMap(Rule::CidTable, std::move(table));
}

std::optional<GlyphIndexMap> glyphIndexMapFor(GfxFont& font, const webfont::FontProgram& program,
                                              const std::vector<uint8_t>& bytes) {
    switch (font.getType()) {
    case fontType1:
    case fontType1C:
    case fontType1COT: return byGlyphName(static_cast<Gfx8BitFont&>(font), program);
    case fontTrueType:
    case fontTrueTypeOT: return byTrueTypeCmap(static_cast<Gfx8BitFont&>(font), bytes);
    case fontCIDType0C: return GlyphIndexMap(Rule::CidIsGlyph, {});
    case fontCIDType0COT: return byCffCharset(bytes);
    case fontCIDType2:
    case fontCIDType2OT: return byCidToGid(static_cast<GfxCIDFont&>(font));
    default: return std::nullopt;  // Type 3, bare CID Type 0 and unknown kinds
    }
}

}  // namespace

uint32_t GlyphIndexMap::glyphFor(CharCode code) const {
    switch (rule_) {
    case Rule::CidIsGlyph: return code <= 0xFFFF ? uint32_t(code) : 0;
    case Rule::Table:
    case Rule::CidTable: return code < table_.size() ? table_[code] : 0;
    }
    return 0;
}

int32_t EmbeddedFonts::numberOf(XRef* xref, GfxFont& font) {
    const Ref* id = font.getID();
    // Fonts written inside their resource dictionary get made-up references
    // (a non-zero generation) that other documents of the file may not share.
    if (!id || id->gen != 0 || id->num < 0) return -1;
    std::lock_guard<std::mutex> lock(mutex_);
    auto [found, added] = numbers_.try_emplace({id->num, id->gen}, -1);
    if (!added) return found->second;
    Ref embedded;
    if (!xref || font.getType() == fontType3 || !font.getEmbeddedFontID(&embedded)) return -1;
    std::optional<std::vector<unsigned char>> bytes = font.readEmbFontFile(xref);
    if (!bytes || bytes->empty()) return -1;
    std::vector<uint8_t> programBytes(bytes->begin(), bytes->end());
    platform::Result<webfont::FontProgram> program = webfont::FontProgram::load(programBytes);
    if (!program) return -1;
    std::optional<GlyphIndexMap> glyphs = glyphIndexMapFor(font, program.value(), programBytes);
    if (!glyphs) return -1;
    int32_t number = id->num;
    const unsigned glyphCount = program->glyphCount();
    std::string name = font.getName() ? *font.getName() : "unnamed";
    // Built in place: the glyphs' answers cannot move.
    fonts_[number] = std::unique_ptr<Font>(
        new Font{std::move(program.value()), std::move(*glyphs), DrawableGlyphs(glyphCount), std::move(name)});
    found->second = number;
    return number;
}

const EmbeddedFonts::Font* EmbeddedFonts::font(int32_t number) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = fonts_.find(number);
    return found == fonts_.end() ? nullptr : found->second.get();
}

int32_t EmbeddedFonts::count() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return int32_t(fonts_.size());
}

std::vector<std::string> EmbeddedFonts::fontsWithRefusedGlyphs() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> names;
    for (const auto& [number, font] : fonts_)
        if (font->drawable.anyRefused()) names.push_back(font->name);
    return names;
}

}  // namespace folivex::engine
