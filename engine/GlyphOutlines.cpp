/*
 * Places a glyph of an embedded font program on the page as polylines and packs them for painting
 * or clipping. placedGlyphOutline derives a GlyphPlacement from the graphics state and flattens
 * the font's path through it. The contours then suit either paintedOutline, which adds fill and
 * stroke, or pixelContours, which rounds them. Nothing is kept between calls: matrix, render mode
 * and stroke settings are read at each call, so the state must still be the one the glyph is shown
 * in.
 */
#include "engine/GlyphOutlines.h"

#include "engine/ColorBytes.h"
#include "webfont/GlyphPath.h"

#include <poppler/GfxState.h>

#include <algorithm>
#include <cmath>

namespace folivex::engine {

namespace {

constexpr int StrokeRenderBit = 1;  // modes 1, 2, 5, 6 once the clip bit is masked off
constexpr int ClipRenderBit = 4;
// A flattened curve's pieces are about this long, in pixels.
constexpr double CurvePieceLength = 2;
// Reached once the control polygon is longer than 30 pixels; beyond 32 the pieces grow longer
// instead of more numerous.
constexpr int MostCurvePieces = 16;
// Glyphs whose em is larger than this many pixels are no page's text.
constexpr double LargestEm = 1 << 20;

// Font units to page pixels.
struct GlyphPlacement {
    double m11 = 0, m12 = 0, m21 = 0, m22 = 0;  // per font unit
    double originX = 0, originY = 0;

    ExactPoint apply(const webfont::PathPoint& p) const {
        return {p.x * m11 + p.y * m21 + originX, p.x * m12 + p.y * m22 + originY};
    }
};

// The control polygon is never shorter than its curve, so its length bounds the count: 7 pixels
// give ceil(3.5) = 4 pieces, and coincident points still give 1.
int curvePieces(ExactPoint a, ExactPoint b, ExactPoint c, ExactPoint d) {
    double hull =
        std::hypot(b.x - a.x, b.y - a.y) + std::hypot(c.x - b.x, c.y - b.y) + std::hypot(d.x - c.x, d.y - c.y);
    return std::clamp(int(std::ceil(hull / CurvePieceLength)), 1, MostCurvePieces);
}

void addCurve(ExactContour& contour, ExactPoint b, ExactPoint c, ExactPoint d) {
    // A copy, since push_back may move the contour's storage; the contour must already hold its
    // start point.
    ExactPoint a = contour.back();
    int pieces = curvePieces(a, b, c, d);
    // Starts at 1 because a is already in the contour; the last step has t = 1 and lands on d.
    for (int i = 1; i <= pieces; ++i) {
        double t = double(i) / pieces, s = 1 - t;
        double wa = s * s * s, wb = 3 * s * s * t, wc = 3 * s * t * t, wd = t * t * t;
        contour.push_back({wa * a.x + wb * b.x + wc * c.x + wd * d.x, wa * a.y + wb * b.y + wc * c.y + wd * d.y});
    }
}

std::vector<ExactContour> flattened(const webfont::GlyphPath& path, const GlyphPlacement& placement) {
    std::vector<ExactContour> contours;
    for (const webfont::PathSegment& segment : path.segments) {
        using Kind = webfont::PathSegment::Kind;
        // A path that does not open with a MoveTo starts at its first segment's first point, and
        // that segment is still drawn.
        if (segment.kind == Kind::MoveTo || contours.empty()) {
            contours.emplace_back();
            contours.back().push_back(placement.apply(segment.points[0]));
            if (segment.kind == Kind::MoveTo) continue;
        }
        if (segment.kind == Kind::LineTo) {
            contours.back().push_back(placement.apply(segment.points[0]));
        } else {
            addCurve(contours.back(), placement.apply(segment.points[0]), placement.apply(segment.points[1]),
                     placement.apply(segment.points[2]));
        }
    }
    // Fewer than three points enclose no area. The result may be empty, which is still an outline,
    // not a failure.
    std::erase_if(contours, [](const ExactContour& c) { return c.size() < 3; });
    return contours;
}

std::optional<GlyphPlacement> placementOf(GfxState* state, double unitsPerEm, double x, double y) {
    GlyphPlacement placement;
    state->getFontTransMat(&placement.m11, &placement.m12, &placement.m21, &placement.m22);
    double scaling = state->getHorizScaling();
    // Horizontal scaling stretches only the glyph's x axis. With 1000 units per em, m11 = 12 and
    // scaling 1, 500 units span 6 pixels.
    placement.m11 *= scaling / unitsPerEm;
    placement.m12 *= scaling / unitsPerEm;
    placement.m21 /= unitsPerEm;
    placement.m22 /= unitsPerEm;
    placement.originX = x;
    placement.originY = y;
    for (double v : {placement.m11, placement.m12, placement.m21, placement.m22, x, y}) {
        if (!std::isfinite(v)) return std::nullopt;
    }
    // Multiplying by unitsPerEm undoes the division above, giving the em's height in pixels; a
    // collapsed vertical axis gives 0 and is refused.
    double em = std::hypot(placement.m21, placement.m22) * unitsPerEm;
    if (!(em > 0 && em <= LargestEm)) return std::nullopt;
    return placement;
}

}  // namespace

bool strokesText(GfxState* state) {
    // Masking drops the clip bit: 5 counts as 1 and 6 as 2, while 7 becomes 3, which does not
    // stroke.
    int mode = state->getRender() & 3;
    return mode == 1 || mode == 2;
}

bool clipsText(GfxState* state) { return (state->getRender() & ClipRenderBit) != 0 && state->getRender() <= 7; }

std::optional<std::vector<ExactContour>> placedGlyphOutline(const EmbeddedFonts::Font& font, GfxState* state,
                                                            CharCode code, double x, double y) {
    uint32_t index = font.glyphs.glyphFor(code);
    // Glyph 0 is the font's missing-glyph shape, so it counts as no glyph; a zero em would be
    // divided by in placementOf.
    if (index == 0 || index >= font.program.glyphCount() || font.program.unitsPerEm() == 0) return std::nullopt;
    std::optional<GlyphPlacement> placement = placementOf(state, font.program.unitsPerEm(), x, y);
    if (!placement) return std::nullopt;
    platform::Result<webfont::GlyphPath> path = font.program.glyphOutline(index);
    if (!path) return std::nullopt;
    return flattened(path.value(), *placement);
}

std::shared_ptr<const GlyphOutline> paintedOutline(std::vector<ExactContour> contours, GfxState* state) {
    auto outline = std::make_shared<GlyphOutline>();
    outline->contours = std::move(contours);
    int mode = state->getRender() & 3;
    outline->fill = mode == 0 || mode == 2;
    outline->stroke = strokesText(state);
    if (outline->stroke) {
        GfxRGB rgb{};
        state->getStrokeRGB(&rgb);
        outline->strokeColor = colorWordOf(rgb);
        outline->strokeAlpha = opacityByte(state->getStrokeOpacity());
        double width = state->getTransformedLineWidth();
        // A non-finite width becomes one pixel; a width of 0 stays 0.
        outline->lineWidth = std::isfinite(width) ? std::clamp(width, 0.0, LargestEm) : 1;
    }
    return outline;
}

std::vector<PixelPath> pixelContours(const std::vector<ExactContour>& contours) {
    std::vector<PixelPath> pixels;
    pixels.reserve(contours.size());
    for (const ExactContour& contour : contours) {
        PixelPath& path = pixels.emplace_back();
        // Neighbours that round to the same pixel are all kept, so point counts match the
        // contour's.
        for (const ExactPoint& p : contour) path.push_back({roundToPixel(p.x), roundToPixel(p.y)});
    }
    return pixels;
}

}  // namespace folivex::engine
