// The recording half of text capture: maps the face name, handles the
// punctuation of vertical writing, works out the orientation and appends
// the Text element.
#pragma once

#include "engine/FontNameMap.h"
#include "engine/PageContent.h"

#include <cstdint>
#include <string>

namespace folivex::engine {

struct GlyphRun {
    int32_t x = 0;
    int32_t y = 0;
    double exactX = 0;  // x, y and advance before rounding
    double exactY = 0;
    std::u16string text;  // UTF-16 code units
    FaceName faceName;
    int32_t advance = 0;
    double exactAdvance = 0;
    int32_t size = 0;
    bool bold = false;
    bool italic = false;
    ColorWord color = 0;
    double angle = 0;  // degrees, counter-clockwise
    bool vertical = false;
    GenericFamily generic = GenericFamily::Serif;
    PdfGlyph pdfGlyph;
    bool hidden = false;  // invisible text
    double exactAdvanceY = 0;
    uint8_t alpha = 255;
};

// Appends one Text element to `page` unless the run has no face name or no
// text (or `page` is null). Face names are cut to 31 bytes.
void recordTextRun(PageContent* page, GlyphRun run, FontNameMap& fontNames);
// The same for a run that had a face name before the map had it (the map
// may have emptied it).
void recordMappedTextRun(PageContent* page, GlyphRun&& run);

// The orientation in tenths of a degree (0..3599) of a baseline at
// `roundedAngle` whole degrees, with `escapement` tenths added.
int32_t orientationTenths(int64_t roundedAngle, int32_t escapement);

}  // namespace folivex::engine
