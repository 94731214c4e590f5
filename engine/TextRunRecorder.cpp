#include "engine/TextRunRecorder.h"

#include "engine/FontStyle.h"
#include "engine/GlyphNumbers.h"

#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace folivex::engine {

namespace {

constexpr double DegreesToRadians = 0.017453292519444445;
constexpr int32_t VerticalEscapement = 2700;
constexpr char VerticalFacePrefix = '@';

// Ideographic comma, full stop and brackets, the prolonged sound mark and
// the full-width forms turn with vertical writing.
bool isVerticalPunctuation(char16_t unit) {
    return (unit >= 0x3001 && unit <= 0x300F) || unit == 0x30FC || unit >= 0xFF00;
}

// Moves a punctuation glyph into the cell the vertical face draws it in.
void adjustVerticalPosition(GlyphRun& run, int64_t roundedAngle) {
    double radians = double(roundedAngle) * DegreesToRadians;
    run.x = truncToInt32(run.x - std::sin(radians) * run.advance);
    run.y = truncToInt32(run.y - std::cos(radians) * run.size);
    int64_t quadrant = roundedAngle % 360;
    if (quadrant < 0) quadrant += 360;
    int32_t sizeEighth = run.size / 8;
    int32_t advanceEighth = run.advance / 8;
    if (quadrant <= 45 || quadrant > 315) {
        run.x += sizeEighth;
        run.y += advanceEighth;
    } else if (quadrant <= 135) {
        run.x += sizeEighth;
        run.y -= advanceEighth;
    } else {
        run.x -= sizeEighth;
        run.y += advanceEighth;
    }
}

void applyVerticalPunctuation(GlyphRun& run, int64_t roundedAngle) {
    std::string_view name = run.faceName;
    if (!name.empty() && name.front() == VerticalFacePrefix) name.remove_prefix(1);
    if (!isVerticalPunctuation(run.text.front())) {
        if (name.size() != run.faceName.size()) run.faceName = FaceName(name);
        return;
    }
    const int32_t x = run.x, y = run.y;
    adjustVerticalPosition(run, roundedAngle);
    // The exact position moves with the rounded one.
    run.exactX += double(run.x) - x;
    run.exactY += double(run.y) - y;
    if (name.size() == run.faceName.size()) run.faceName = FaceName(VerticalFacePrefix + std::string(name));
}

// Cuts to the platform's 31-byte face names without splitting a UTF-8
// sequence.
void limitFaceName(FaceName& name) {
    if (name.size() <= size_t(FontNameMap::MaxNameBytes)) return;
    size_t end = FontNameMap::MaxNameBytes;
    while (end > 0 && (uint8_t(name[end]) & 0xC0) == 0x80) --end;
    name = FaceName(name.str().substr(0, end));
}

// Fills the Text element appended for the run.
void fillTextRecord(TextRun& text, GlyphRun&& run, int32_t orientation) {
    text.x = run.x;
    text.y = run.y;
    text.exactX = run.exactX;
    text.exactY = run.exactY;
    text.text = std::move(run.text);
    text.faceName = std::move(run.faceName);
    text.advance = run.advance;
    text.exactAdvance = run.exactAdvance;
    text.size = run.size;
    text.bold = run.bold;
    text.italic = run.italic;
    text.orientation = orientation;
    text.color = run.color;
    text.generic = run.generic;
    text.glyph = run.pdfGlyph;
    text.hidden = run.hidden;
    text.exactAdvanceY = run.exactAdvanceY;
    text.alpha = run.alpha;
}

}  // namespace

int32_t orientationTenths(int64_t roundedAngle, int32_t escapement) {
    int64_t tenths = (10 * roundedAngle + escapement) % 3600;  // angles come from atan2: a turn at most
    if (tenths < 0) tenths += 3600;
    return int32_t(tenths);
}

void recordTextRun(PageContent* page, GlyphRun run, FontNameMap& fontNames) {
    if (!page || run.faceName.empty() || run.text.empty()) return;
    std::string name = run.faceName;
    if (fontNames.lookup(name)) {
        dropStyleOfStyledFace(name, run.bold, run.italic);
        run.faceName = FaceName(std::move(name));
    }
    recordMappedTextRun(page, std::move(run));
}

void recordMappedTextRun(PageContent* page, GlyphRun&& run) {
    if (!page || run.text.empty()) return;
    // Inside a turn the remainder is the angle itself: most text is level.
    double angle = std::fabs(run.angle) < 360 ? run.angle : std::fmod(run.angle, 360.0);
    int64_t roundedAngle = std::isfinite(run.angle) ? int64_t(std::floor(angle + 0.5)) : 0;
    if (run.vertical) applyVerticalPunctuation(run, roundedAngle);
    limitFaceName(run.faceName);
    bool verticalFace = run.faceName.size() >= 2 && run.faceName.front() == VerticalFacePrefix;
    int32_t orientation = orientationTenths(roundedAngle, verticalFace ? VerticalEscapement : 0);
    // The platform accepts every font description here, so the default face
    // never replaces the name.
    // Made in its place: a glyph's record is not moved about.
    fillTextRecord(std::get<TextRun>(page->elements.emplace_back(std::in_place_type<TextRun>)), std::move(run),
                   orientation);
}

}  // namespace folivex::engine
