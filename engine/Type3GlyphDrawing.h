// How the capture device lets the PDF library run the procedures of Type 3
// glyphs: what a procedure draws is recorded as any other drawing, the
// glyph's text is recorded once for the outermost glyph, a glyph drawn
// before in the same font, size and paint is copied (see Type3GlyphCache),
// and an uncoloured glyph (d1) keeps the text's colours whatever its
// procedure sets.
#pragma once

#include "engine/PageContent.h"
#include "engine/PathConversion.h"
#include "engine/Type3GlyphCache.h"
#include "engine/UncolouredGlyphPaint.h"

#include <poppler/CharTypes.h>

#include <array>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

class GfxState;

namespace folivex::engine {

class Type3GlyphDrawing {
public:
    // Glyphs drawn inside the procedures of other glyphs, at most; deeper
    // ones are left out.
    static constexpr size_t MostNestedGlyphs = 8;

    // Forgets the kept drawings (they name the document's fonts).
    void startDocument();
    // Forgets the glyphs left open by a page the library abandoned, and the
    // last page's strip.
    void startPage() {
        open_.clear();
        strip_ = GlyphStrip();
    }
    // Takes the text's transformation at the start of a string (the
    // library gives each glyph's procedure the glyph's own).
    void beginString(GfxState* state);
    bool insideGlyph() const { return !open_.empty(); }
    bool tooDeep() const { return open_.size() >= MostNestedGlyphs; }
    // Calls `record(dx, dy)` with the state's transformation set to the
    // text's for the while, and the glyph's displacement (given in device
    // space as the glyph's transformation makes it) in user space, as the
    // library gives other glyphs': the glyph's text is placed as other
    // text is.
    template <typename Record>
    void withTextTransformation(GfxState* state, double dx, double dy, Record record);
    // Before the procedure of the glyph `code` runs in `state`: appends the
    // drawing kept for it to `page` and answers true (the procedure need not
    // run), or notes where the glyph's records begin and answers false.
    bool replayOrBegin(GfxState* state, CharCode code, PageContent* page, PageBounds bounds);
    // After the procedure of the glyph begun last: keeps its drawing when it
    // went into `page` as it began.
    void end(PageContent* page, PageBounds bounds);
    // The bytes the page's glyph strips grew by since the last call, for the
    // page's budget (the strips grow in place, not as new records).
    size_t takeGrownBytes() { return std::exchange(grownBytes_, 0); }
    // The procedure declared its glyph uncoloured (d1).
    void makeUncoloured(GfxState* state);
    // Puts the text's colour back after the procedure of an uncoloured
    // glyph set one.
    void keepTextFill(GfxState* state) const;
    void keepTextStroke(GfxState* state) const;

private:
    struct OpenGlyph {
        std::optional<Type3GlyphKey> key;
        PixelPoint origin;
        PageContent* page = nullptr;
        size_t firstRecord = 0;
        std::optional<UncolouredGlyphPaint> uncoloured;
    };
    struct UserDisplacement {
        double dx = 0;
        double dy = 0;
    };
    static UserDisplacement userDisplacement(GfxState* state, const std::array<double, 6>& glyph, double dx, double dy);
    const UncolouredGlyphPaint* uncolouredPaint() const;
    void setTransformation(GfxState* state, const std::array<double, 6>& matrix);

    std::array<double, 6> textTransformation_{1, 0, 0, 1, 0, 0};
    std::vector<OpenGlyph> open_;
    Type3GlyphCache cache_;
    GlyphStrip strip_;
    size_t grownBytes_ = 0;
};

template <typename Record>
void Type3GlyphDrawing::withTextTransformation(GfxState* state, double dx, double dy, Record record) {
    const auto& current = state->getCTM();
    std::array<double, 6> glyph{current[0], current[1], current[2], current[3], current[4], current[5]};
    UserDisplacement user = userDisplacement(state, glyph, dx, dy);
    setTransformation(state, textTransformation_);
    record(user.dx, user.dy);
    setTransformation(state, glyph);
}

}  // namespace folivex::engine
