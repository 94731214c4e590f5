#include "engine/GlyphCapture.h"

#include "engine/ColorBytes.h"
#include "engine/FaceNameCleanup.h"
#include "engine/GlyphGeometry.h"
#include "engine/GlyphNumbers.h"
#include "engine/TextCaptureState.h"
#include "engine/TextRunRecorder.h"

#include <poppler/GfxFont.h>
#include <poppler/GfxState.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace folivex::engine {

namespace {

constexpr int InvisibleRenderMode = 3;  // modes 3 and 7 once the clip bit is masked off

// The face the font's runs take, the font name map's name included.
void updateRunFace(RunFace& face, const std::shared_ptr<GfxFont>& font, const GlyphInput& glyph,
                   FontNameMap& fontNames) {
    face.font = font;
    face.styleBold = glyph.fontStyle.bold;
    face.styleItalic = glyph.fontStyle.italic;
    std::string name = font->getName() && !font->getName()->empty() ? *font->getName() : "Courier";
    face.bold = font->isBold() || glyph.fontStyle.bold;
    face.italic = font->isItalic() || glyph.fontStyle.italic;
    cleanFaceName(name, face.bold, face.italic);
    face.named = !name.empty();
    face.mapped = face.named && fontNames.lookup(name);
    face.mappedNameStyle = face.mapped ? styleOfFontName(name) : FontStyle{};
    face.faceName = FaceName(std::move(name));
}

// More faces than a page has fonts in any document seen; beyond them the
// faces are worked out afresh.
constexpr size_t MostPageFaces = 64;

// The face of the font's runs: the last glyph's, one worked out earlier on
// the page, or one worked out now.
const RunFace& runFaceOf(const std::shared_ptr<GfxFont>& font, const GlyphInput& glyph, TextCaptureState& process) {
    auto isFaceOf = [&](const RunFace& face) {
        return face.font == font && face.styleBold == glyph.fontStyle.bold &&
               face.styleItalic == glyph.fontStyle.italic;
    };
    std::vector<RunFace>& faces = process.pageFaces;
    if (process.lastFace < faces.size() && isFaceOf(faces[process.lastFace])) return faces[process.lastFace];
    auto known = std::find_if(faces.begin(), faces.end(), isFaceOf);
    if (known == faces.end()) {
        if (faces.size() >= MostPageFaces) faces.clear();
        updateRunFace(faces.emplace_back(), font, glyph, process.fontNames);
        known = std::prev(faces.end());
    }
    process.lastFace = size_t(known - faces.begin());
    return *known;
}

// How the font name map had the run's face.
struct MappedFace {
    bool named = true;  // the face had a name before the map had it
    bool mapped = false;
    FontStyle nameStyle;  // of the mapped name
};

MappedFace takeFontStyle(GfxState* state, const GlyphInput& glyph, GlyphRun& run, TextCaptureState& process) {
    const std::shared_ptr<GfxFont>& font = state->getFont();
    if (!font) {
        std::string name = "Courier";
        bool mapped = process.fontNames.lookup(name);
        FontStyle nameStyle = mapped ? styleOfFontName(name) : FontStyle{};
        run.faceName = FaceName(std::move(name));
        return {true, mapped, nameStyle};
    }
    const RunFace& face = runFaceOf(font, glyph, process);
    run.faceName = face.faceName;
    run.bold = face.bold;
    run.italic = face.italic;
    run.vertical = font->getWMode() == 1;
    return {face.named, face.mapped, face.mappedNameStyle};
}

void takeGeometry(const FontMatrix& matrix, GlyphRun& run, LastGeometry& last) {
    auto [m11, m12, m21, m22] = matrix;
    if (!last.known || m11 != last.m11 || m12 != last.m12 || m21 != last.m21 || m22 != last.m22)
        last = LastGeometry{m11, m12, m21, m22, glyphGeometry(m11, m12, m21, m22), true};
    const GlyphGeometry& geometry = last.geometry;
    run.angle = geometry.angle;
    run.size = geometry.size;
    if (geometry.slanted) run.italic = true;
}

}  // namespace

bool isInvisibleText(GfxState* state) { return (state->getRender() & 3) == InvisibleRenderMode; }

ColorWord glyphFillColor(GfxState* state) {
    GfxRGB rgb{};
    state->getFillRGB(&rgb);
    return colorWordOf(rgb);
}

namespace {

// glyphFillColor, worked out again only when the colour changes.
ColorWord textFillColor(GfxState* state, LastDeviceColor& last) {
    GfxColorSpace* space = state->getFillColorSpace();
    int mode = space ? int(space->getMode()) : -1;
    int count = mode == csDeviceGray ? 1 : mode == csDeviceRGB ? 3 : mode == csDeviceCMYK ? 4 : 0;
    if (count == 0) return glyphFillColor(state);
    const GfxColor* color = state->getFillColor();
    if (mode == last.mode && std::equal(color->c, color->c + count, last.components.begin())) return last.color;
    last.mode = mode;
    last.components.fill(0);
    std::copy(color->c, color->c + count, last.components.begin());
    last.color = glyphFillColor(state);
    return last.color;
}

}  // namespace

ColorWord glyphStrokeColor(GfxState* state) {
    GfxRGB rgb{};
    state->getStrokeRGB(&rgb);
    return colorWordOf(rgb);
}

std::u16string toUtf16(const Unicode* codePoints, int count) {
    // Most glyphs stand for one character of the basic plane.
    if (codePoints && count == 1 && codePoints[0] <= 0xFFFF) return std::u16string(1, char16_t(codePoints[0]));
    std::u16string units;
    for (int i = 0; codePoints && i < count; ++i) {
        Unicode point = codePoints[i];
        if (point > 0x10FFFF) point = 0xFFFD;
        if (point <= 0xFFFF) {
            units.push_back(char16_t(point));
        } else {
            point -= 0x10000;
            units.push_back(char16_t(0xD800 + (point >> 10)));
            units.push_back(char16_t(0xDC00 + (point & 0x3FF)));
        }
    }
    return units;
}

void captureGlyph(PageContent* page, GfxState* state, const GlyphInput& glyph, TextCaptureState& process) {
    if (!page || !state) return;
    GlyphRun run;
    double offset = glyph.roundPosition ? 0.5 : 0.0;
    run.x = truncToInt32(glyph.x + offset);
    run.y = truncToInt32(glyph.y + offset);
    run.advance = truncToInt32(glyph.advance);
    run.exactX = glyph.x;
    run.exactY = glyph.y;
    run.exactAdvance = glyph.advance;
    run.exactAdvanceY = glyph.advanceY;
    // Text only outlined (render modes 1 and 5) shows the stroke's colour.
    run.color = (state->getRender() & 3) == 1 ? glyphStrokeColor(state) : textFillColor(state, process.lastFill);
    run.alpha = opacityByte(state->getFillOpacity());
    // Invisible text (the text layer of a scanned page) is kept, hidden, so
    // that it can be found and copied.
    run.hidden = isInvisibleText(state);
    MappedFace face = takeFontStyle(state, glyph, run, process);
    if (!face.named) return;
    if (!run.vertical) run.vertical = process.markedContent.marksVerticalText();
    takeGeometry(glyph.fontMatrix, run, process.lastGeometry);
    // A style the mapped face's own name carries is not applied twice.
    if (face.mapped && face.nameStyle.bold) run.bold = false;
    if (face.mapped && face.nameStyle.italic) run.italic = false;
    run.text = toUtf16(glyph.unicode, glyph.unicodeLength);
    run.generic = glyph.generic;
    run.pdfGlyph = glyph.pdfGlyph;
    recordMappedTextRun(page, std::move(run));
}

}  // namespace folivex::engine
