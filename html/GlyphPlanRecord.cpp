/*
 * Turns a glyph plan into lines of text, tests whether one such text contains another, and keeps
 * the text in a file in the font folder under the output folder. glyphPlanRecord writes the
 * header, then fonts, planned glyphs and blank glyphs; recordHolds splits two texts into sets of
 * lines and looks each line of one up in the other. Reading, writing and removing share
 * recordPath, so they act on the same file. Nothing is remembered between calls.
 */
#include "html/GlyphPlanRecord.h"

#include "platform/AtomicFile.h"
#include "html/WebFontNames.h"

#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <system_error>
#include <unordered_set>

namespace folivex::html {

namespace {

// The first line: a record of another layout never holds a plan of this one.
constexpr std::string_view RecordHeader = "folivex glyph plan 1\n";
// A record larger than this is no record of ours.
constexpr std::uintmax_t LargestRecord = std::uintmax_t(1) << 28;

std::string recordPath(const std::string& outputFolder) { return outputFolder + FontFolder + GlyphPlanRecordName; }

// Glyph lines name a font by its number alone; this line ties the number to a program, so a record
// where number 3 stood for another program fails the comparison.
void appendFontLine(std::string& record, int32_t number, const engine::EmbeddedFonts& fonts) {
    char line[64];
    const engine::EmbeddedFonts::Font* font = fonts.font(number);
    if (font) {
        std::snprintf(line, sizeof line, "font %" PRId32 " %016" PRIx64 "\n", number, font->program.fingerprint());
    } else {
        std::snprintf(line, sizeof line, "font %" PRId32 " none\n", number);
    }
    record += line;
}

// The advance in hexadecimal floating point: exact, whatever the locale.
void appendGlyphLine(std::string& record, const GlyphPlan::WebFace& face, const webfont::GlyphSlot& slot) {
    char line[128];
    std::snprintf(line, sizeof line, "glyph %" PRId32 " %" PRId32 " %" PRIX32 " %u %a %d\n", face.font, face.face,
                  uint32_t(slot.codePoint), slot.glyphIndex, slot.advance, slot.blank ? 1 : 0);
    record += line;
}

// Only the code point is recorded, so a change elsewhere in the slot leaves the line as it was.
void appendBlankLine(std::string& record, const webfont::GlyphSlot& slot) {
    char line[32];
    std::snprintf(line, sizeof line, "blank %" PRIX32 "\n", uint32_t(slot.codePoint));
    record += line;
}

// The record's lines, the last one ended by a line feed like the others.
std::unordered_set<std::string_view> linesOf(std::string_view text) {
    // The views point into the text, which must outlive the set.
    std::unordered_set<std::string_view> lines;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        lines.insert(text.substr(at, end - at));
        // For "a\nb" the starts are 0 and 2; the unterminated "b" still counts, and 4 then ends
        // the loop.
        at = end + 1;
    }
    return lines;
}

}  // namespace

std::string glyphPlanRecord(const GlyphPlan& plan, const engine::EmbeddedFonts& fonts) {
    std::string record(RecordHeader);
    const std::vector<GlyphPlan::WebFace> faces = plan.faces();
    // Sorted and without repeats: faces of fonts 7, 3, 7 give one line for 3, then one for 7.
    std::set<int32_t> numbers;
    for (const GlyphPlan::WebFace& face : faces) numbers.insert(face.font);
    for (int32_t number : numbers) appendFontLine(record, number, fonts);
    for (const GlyphPlan::WebFace& face : faces)
        for (const webfont::GlyphSlot& slot : face.glyphs) appendGlyphLine(record, face, slot);
    for (const webfont::GlyphSlot& slot : plan.blankGlyphs()) appendBlankLine(record, slot);
    return record;
}

bool recordHolds(std::string_view earlier, std::string_view current) {
    // An empty current text has no lines and would otherwise be held by anything.
    if (!earlier.starts_with(RecordHeader) || !current.starts_with(RecordHeader)) return false;
    // Order and extra lines do not matter: A, B, C holds A, C, but not the reverse.
    const std::unordered_set<std::string_view> held = linesOf(earlier);
    for (std::string_view line : linesOf(current))
        if (!held.count(line)) return false;
    return true;
}

std::optional<std::string> readGlyphPlanRecord(const std::string& outputFolder) {
    const std::string path = recordPath(outputFolder);
    std::error_code error;
    std::uintmax_t size = std::filesystem::file_size(path, error);
    // Checked before reading, so an oversized file is never loaded; a missing one arrives here as
    // an error, not an exception.
    if (error || size > LargestRecord) return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::string record((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) return std::nullopt;
    return record;
}

platform::Status writeGlyphPlanRecord(const std::string& outputFolder, const std::string& record) {
    return platform::writeFileAtomically(recordPath(outputFolder), record);
}

void removeGlyphPlanRecord(const std::string& outputFolder) {
    std::error_code error;
    std::filesystem::remove(recordPath(outputFolder), error);
}

}  // namespace folivex::html
