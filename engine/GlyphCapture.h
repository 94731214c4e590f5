// Turns one glyph the interpreter shows into the values of a Text element
// and hands them to the recorder.
#pragma once

#include "engine/FontStyle.h"
#include "engine/GlyphGeometry.h"
#include "engine/PageContent.h"

#include <poppler/CharTypes.h>

class GfxState;

namespace folivex::engine {

struct TextCaptureState;

struct GlyphInput {
    double x = 0;  // glyph origin on the baseline, device pixels
    double y = 0;
    double advance = 0;                // device x component of the displacement
    double advanceY = 0;               // and its y component
    const Unicode* unicode = nullptr;  // code points
    int unicodeLength = 0;
    // Simple fonts place glyphs at the nearest pixel, composite fonts and
    // glyphs without a font cut toward zero.
    bool roundPosition = false;
    FontStyle fontStyle;  // what the current font says of its weight and slant
    GenericFamily generic = GenericFamily::Serif;
    PdfGlyph pdfGlyph;      // the glyph of an embedded program, when it has one
    FontMatrix fontMatrix;  // the state's font transformation
};

void captureGlyph(PageContent* page, GfxState* state, const GlyphInput& glyph, TextCaptureState& process);

// The text render mode neither fills nor strokes (modes 3 and 7).
bool isInvisibleText(GfxState* state);

// The state's fill colour as a colour word.
ColorWord glyphFillColor(GfxState* state);
ColorWord glyphStrokeColor(GfxState* state);

// Poppler's code points as UTF-16: above U+FFFF as surrogate pairs; values
// beyond U+10FFFF become U+FFFD.
std::u16string toUtf16(const Unicode* codePoints, int count);

}  // namespace folivex::engine
