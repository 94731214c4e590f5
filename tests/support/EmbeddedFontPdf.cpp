/*
 * Builds small PDFs that embed a font of a chosen kind, starting from font files installed on the
 * machine. embeddedFontPdf reads the source font, makes from it the program that kind needs, looks
 * up the glyphs of the sample text, and then writes the font stream, its descriptor, the font
 * dictionary and the page. Simple fonts and CID fonts part ways at the page, as the latter show
 * glyph numbers as two-byte codes. There is no result when the source font cannot be read or the
 * CID-keyed program cannot be made.
 */
#include "support/EmbeddedFontPdf.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

namespace folivex::testing {

namespace {

const char* const DejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const LatinModern = "/usr/share/texmf/fonts/opentype/public/lm/lmroman10-regular.otf";
const char* const ComputerModernType1 = "/usr/lib/python3/dist-packages/matplotlib/tests/cmr10.pfb";
// Must agree with the 600 written in widths() and with /DW in addCidPage, since tests get it as
// the fixture's advance.
constexpr double Advance = 600;

std::optional<std::vector<uint8_t>> readBytes(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Reads `bytes` bytes, at most four, highest first: 01 02 gives 258. at() throws when the data
// ends too early.
uint32_t bigEndian(const std::vector<uint8_t>& b, size_t at, int bytes) {
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value = value << 8 | b.at(at + size_t(i));
    return value;
}

// The 'CFF ' table of an OpenType font: a bare CFF program.
std::vector<uint8_t> cffTableOf(const std::vector<uint8_t>& font) {
    // The table count is at byte 4. The 16-byte records follow from byte 12, each with its tag
    // first, the offset at 8 and the length at 12; the third record starts at 44.
    uint32_t tables = bigEndian(font, 4, 2);
    for (uint32_t i = 0; i < tables; ++i) {
        size_t record = 12 + 16 * size_t(i);
        if (bigEndian(font, record, 4) != 0x43464620) continue;  // "CFF "
        uint32_t offset = bigEndian(font, record + 8, 4), length = bigEndian(font, record + 12, 4);
        return std::vector<uint8_t>(font.begin() + offset, font.begin() + offset + length);
    }
    // A font without this table, such as one with TrueType outlines, gives an empty program.
    return {};
}

// A PFB file's segments joined: clear text, then the encrypted part.
std::vector<uint8_t> withoutPfbHeaders(const std::vector<uint8_t>& pfb, size_t& clearLength) {
    std::vector<uint8_t> out;
    clearLength = 0;
    // Each segment has a six-byte header: 0x80, a type and a length. Type 3 marks the end of the
    // file and has no length.
    for (size_t at = 0; at + 6 <= pfb.size() && pfb[at] == 0x80 && pfb[at + 1] != 3;) {
        // The length is stored lowest byte first: 34 12 00 00 is 4660. The last byte is widened
        // before the shift so that it cannot run into an int's sign bit.
        size_t length = pfb[at + 2] | pfb[at + 3] << 8 | pfb[at + 4] << 16 | size_t(pfb[at + 5]) << 24;
        // Only the first clear text segment sets this; it becomes /Length1. Clear text after the
        // encrypted part is joined on like the rest.
        if (pfb[at + 1] == 1 && clearLength == 0) clearLength = length;
        out.insert(out.end(), pfb.begin() + at + 6, pfb.begin() + at + 6 + length);
        at += 6 + length;
    }
    return out;
}

std::string widths() {
    // The array needs one entry per code from /FirstChar to /LastChar, 95 in all.
    std::string list = "/FirstChar 32 /LastChar 126 /Widths [";
    for (int i = 32; i <= 126; ++i) list += " 600";
    return list + " ]";
}

// Adds the descriptor and returns a reference to it. `fileKey` has to suit the program: FontFile
// for Type 1, FontFile2 for TrueType, FontFile3 for CFF and OpenType.
std::string descriptor(PdfBuilder& pdf, const std::string& name, const std::string& fileKey, int file) {
    return PdfBuilder::ref(pdf.addObject("<< /Type /FontDescriptor /FontName /" + name +
                                         " /Flags 32 /FontBBox [0 -250 1000 900] /ItalicAngle 0 /Ascent 900"
                                         " /Descent -250 /CapHeight 700 /StemV 80 /" +
                                         fileKey + " " + PdfBuilder::ref(file) + " >>"));
}

std::string asString(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Shows the sample text unless the page brings its own content, in which case `textState` is not
// used. Later pages share the setup and so the same font object.
void addSimplePage(EmbeddedFontPdf& fixture, const std::string& fontDict, const SamplePage& page) {
    PageSetup setup;
    setup.resources = "/Font << /F1 " + PdfBuilder::ref(fixture.pdf.addObject(fontDict)) + " >> " + page.resources;
    fixture.pdf.addPage(page.content.empty()
                            ? "BT /F1 24 Tf " + page.textState + " 40 700 Td (" + SampleText + ") Tj ET"
                            : page.content,
                        setup);
    for (const std::string& content : page.laterPages) fixture.pdf.addPage(content, setup);
}

// Latin Modern's sample letters as a bare CID-keyed CFF program, and the
// CID of each letter; nothing without fontTools.
std::optional<std::vector<uint8_t>> cidKeyedCff(std::vector<unsigned>& cids) {
    // The script writes the font program to this file and prints one letter with its CID per line.
    std::string out = (std::filesystem::temp_directory_path() / "folivex-cid-keyed.cff").string();
    std::string command = "/usr/bin/python3 " FOLIVEX_SOURCE_DIR "/tests/support/make-cid-cff.py " +
                          std::string(LatinModern) + " " + SampleText + " " + out + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return std::nullopt;
    std::string listing;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) listing += buffer;
    // A failing script, for instance without fontTools, ends here before its file is read.
    if (pclose(pipe) != 0) return std::nullopt;
    std::optional<std::vector<uint8_t>> program = readBytes(out.c_str());
    std::filesystem::remove(out);
    std::istringstream lines(listing);
    std::string letter;
    unsigned cid = 0;
    std::vector<std::pair<char, unsigned>> letters;
    while (lines >> letter >> cid) letters.push_back({letter.at(0), cid});
    // The CIDs are put in the order of the sample text, so a letter that occurs twice gets its CID
    // twice.
    for (char c : SampleText)
        for (const auto& [l, id] : letters)
            if (l == c) cids.push_back(id);
    // A letter missing from the listing leaves fewer CIDs than letters, and the codes on the page
    // would no longer line up with the text.
    if (cids.size() != SampleText.size()) return std::nullopt;
    return program;
}

void addCidPage(EmbeddedFontPdf& fixture, int file, bool cff) {
    PdfBuilder& pdf = fixture.pdf;
    const std::vector<unsigned>& glyphs = fixture.sampleGlyphs;
    std::string codes, toUnicode;
    char hex[16];
    for (size_t i = 0; i < glyphs.size(); ++i) {
        // Identity-H reads two-byte codes and uses them as CIDs, so each glyph takes exactly four
        // digits: 36 becomes 0024.
        std::snprintf(hex, sizeof hex, "%04X", glyphs[i] & 0xFFFF);
        codes += hex;
        // Maps the code back to its letter as one UTF-16 unit with a high byte of 00: glyph 36 for
        // "A" would give <0024> <0041>. This works for letters below 0x100 only.
        toUnicode += "<" + std::string(hex) + "> <00" + std::string(1, "0123456789ABCDEF"[SampleText[i] >> 4]) +
                     std::string(1, "0123456789ABCDEF"[SampleText[i] & 15]) + ">\n";
    }
    std::string cmap = "/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n"
                       "/CMapName /Sample def 1 begincodespacerange <0000> <FFFF> endcodespacerange\n" +
                       std::to_string(glyphs.size()) + " beginbfchar\n" + toUnicode +
                       "endbfchar endcmap CMapName currentdict /CMap defineresource pop end end\n";
    int unicode = pdf.addStream("", cmap);
    const std::string name = cff ? "LMRoman10-CID" : "DejaVuSans";
    // For TrueType the identity map makes the CID the glyph index. A CFF program does its own
    // mapping from CIDs, so the key is left out there.
    int cidFont = pdf.addObject(std::string("<< /Type /Font /Subtype ") + (cff ? "/CIDFontType0" : "/CIDFontType2") +
                                " /BaseFont /" + name +
                                " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /DW 600" +
                                (cff ? "" : " /CIDToGIDMap /Identity") + " /FontDescriptor " +
                                descriptor(pdf, name, cff ? "FontFile3" : "FontFile2", file) + " >>");
    PageSetup setup;
    setup.resources =
        "/Font << /F1 " +
        PdfBuilder::ref(pdf.addObject("<< /Type /Font /Subtype /Type0 /BaseFont /" + name +
                                      " /Encoding /Identity-H /DescendantFonts [" + PdfBuilder::ref(cidFont) +
                                      "] /ToUnicode " + PdfBuilder::ref(unicode) + " >>")) +
        " >>";
    // Character spacing and horizontal scaling that the advance must not keep.
    pdf.addPage("BT /F1 24 Tf 3 Tc 96 Tz 40 700 Td <" + codes + "> Tj ET", setup);
}

}  // namespace

// A kind missing here is not reached by tests that loop over this list; a new one also needs a
// case in both switches below.
std::vector<EmbeddedKind> allEmbeddedKinds() {
    return {EmbeddedKind::TrueType,    EmbeddedKind::Type1,       EmbeddedKind::Type1C,
            EmbeddedKind::OpenTypeCff, EmbeddedKind::CidTrueType, EmbeddedKind::CidCff};
}

// `program` replaces only the bytes that are embedded. The fixture's own program and sample glyphs
// still come from the installed font, so a test can embed altered bytes and compare with the
// original.
std::optional<EmbeddedFontPdf> embeddedFontPdf(EmbeddedKind kind, std::optional<std::vector<uint8_t>> program,
                                               const SamplePage& page) {
    const char* source = kind == EmbeddedKind::Type1                                           ? ComputerModernType1
                         : kind == EmbeddedKind::TrueType || kind == EmbeddedKind::CidTrueType ? DejaVuSans
                                                                                               : LatinModern;
    std::optional<std::vector<uint8_t>> file = readBytes(source);
    if (!file) return std::nullopt;
    EmbeddedFontPdf fixture;
    fixture.advance = Advance;
    PdfBuilder& pdf = fixture.pdf;
    size_t clearLength = 0;
    // The first switch makes the font program and the second embeds it; the glyph lookup between
    // them needs the one and feeds the other.
    switch (kind) {
    case EmbeddedKind::TrueType:
        fixture.name = "TrueType";
        fixture.program = *file;
        break;
    case EmbeddedKind::CidTrueType:
        fixture.name = "CidTrueType";
        fixture.program = *file;
        break;
    case EmbeddedKind::Type1:
        fixture.name = "Type1";
        fixture.program = withoutPfbHeaders(*file, clearLength);
        break;
    case EmbeddedKind::Type1C:
        fixture.name = "Type1C";
        fixture.program = cffTableOf(*file);
        break;
    case EmbeddedKind::OpenTypeCff:
        fixture.name = "OpenTypeCff";
        fixture.program = *file;
        break;
    case EmbeddedKind::CidCff: {
        fixture.name = "CidCff";
        std::optional<std::vector<uint8_t>> made = cidKeyedCff(fixture.sampleGlyphs);
        if (!made) return std::nullopt;
        fixture.program = std::move(*made);
        break;
    }
    }
    // cidKeyedCff has already filled in CIDs for the one exception. For the others this must
    // precede the second switch, because addCidPage writes these numbers as the page's codes.
    if (kind != EmbeddedKind::CidCff) fixture.sampleGlyphs = sampleGlyphs(fixture.program);
    std::vector<uint8_t> embedded = program ? *program : fixture.program;
    const std::string simple = " /Encoding /WinAnsiEncoding " + widths() + " /FontDescriptor ";
    switch (kind) {
    case EmbeddedKind::TrueType: {
        int stream = pdf.addStream("/Length1 " + std::to_string(embedded.size()), asString(embedded));
        addSimplePage(fixture,
                      "<< /Type /Font /Subtype /TrueType /BaseFont /DejaVuSans" + simple +
                          descriptor(pdf, "DejaVuSans", "FontFile2", stream) + " >>",
                      page);
        break;
    }
    case EmbeddedKind::Type1: {
        // /Length2 takes everything after the first clear text segment. The std::min keeps the
        // subtraction from wrapping when a caller's program is shorter than that: 10 bytes against
        // 1000 gives 0.
        int stream =
            pdf.addStream("/Length1 " + std::to_string(clearLength) + " /Length2 " +
                              std::to_string(embedded.size() - std::min(clearLength, embedded.size())) + " /Length3 0",
                          asString(embedded));
        addSimplePage(fixture,
                      "<< /Type /Font /Subtype /Type1 /BaseFont /CMR10" + simple +
                          descriptor(pdf, "CMR10", "FontFile", stream) + " >>",
                      page);
        break;
    }
    case EmbeddedKind::Type1C:
    case EmbeddedKind::OpenTypeCff: {
        // Both kinds go under FontFile3; the stream's subtype tells a bare CFF program from a
        // whole OpenType file.
        const char* subtype = kind == EmbeddedKind::Type1C ? "/Type1C" : "/OpenType";
        int stream = pdf.addStream(std::string("/Subtype ") + subtype, asString(embedded));
        addSimplePage(fixture,
                      "<< /Type /Font /Subtype /Type1 /BaseFont /LMRoman10-Regular" + simple +
                          descriptor(pdf, "LMRoman10-Regular", "FontFile3", stream) + " >>",
                      page);
        break;
    }
    case EmbeddedKind::CidTrueType: {
        int stream = pdf.addStream("/Length1 " + std::to_string(embedded.size()), asString(embedded));
        addCidPage(fixture, stream, false);
        break;
    }
    case EmbeddedKind::CidCff: {
        int stream = pdf.addStream("/Subtype /CIDFontType0C", asString(embedded));
        addCidPage(fixture, stream, true);
        break;
    }
    }
    return fixture;
}

// Looks up each sample letter in the character map FreeType selects. A letter without a glyph
// gives 0, and a program FreeType cannot open gives an empty list.
std::vector<unsigned> sampleGlyphs(const std::vector<uint8_t>& program) {
    FT_Library library = nullptr;
    FT_Init_FreeType(&library);
    FT_Face face = nullptr;
    std::vector<unsigned> glyphs;
    // FreeType does not copy the bytes, so `program` must outlive the face.
    if (FT_New_Memory_Face(library, program.data(), FT_Long(program.size()), 0, &face) == 0) {
        for (char c : SampleText) glyphs.push_back(FT_Get_Char_Index(face, FT_ULong(c)));
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return glyphs;
}

}  // namespace folivex::testing
