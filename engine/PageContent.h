// The page as the engine hands it to the rest of the program: a sized page
// and the ordered list of what it draws, in page pixels (origin top-left,
// y downwards) at the resolution the document was opened with.
#pragma once

#include "engine/FaceName.h"
#include "engine/LinkTarget.h"
#include "geometry/PixelGeometry.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace folivex::engine {

// 0x00BBGGRR: red in the lowest byte.
using ColorWord = uint32_t;

constexpr ColorWord makeColorWord(uint8_t red, uint8_t green, uint8_t blue) {
    return ColorWord(red) | ColorWord(green) << 8 | ColorWord(blue) << 16;
}
constexpr uint8_t redOf(ColorWord c) { return c & 0xFF; }
constexpr uint8_t greenOf(ColorWord c) { return (c >> 8) & 0xFF; }
constexpr uint8_t blueOf(ColorWord c) { return (c >> 16) & 0xFF; }

// An opacity of the graphics state (0..1) as a byte; out of range or not a
// number is opaque.
inline uint8_t opacityByte(double opacity) {
    if (!(opacity >= 0 && opacity <= 1)) return 255;
    return uint8_t(opacity * 255 + 0.5);
}

using geometry::FillRule;
using geometry::PixelPoint;
using geometry::PixelRect;

enum class PenStyle { Solid, Dashed };

// The CSS generic family a face belongs to, from what the font says of
// itself; the last resort of every text block's font list.
enum class GenericFamily : uint8_t { Serif, SansSerif, Monospace };

// The glyph a run draws from one of the document's embedded font programs
// (see EmbeddedFonts): which program, which glyph of it and how far the PDF
// advances after it. No program (font -1) when the font has no outlines
// the engine can read.
struct PdfGlyph {
    int32_t font = -1;    // the document's font number
    uint32_t index = 0;   // glyph index in that program
    double advance = 0;   // thousandths of an em, as the PDF gives it
    double emPixels = 0;  // the em's height on the page, in pixels
};

enum class LineCap { Butt, Round, Square };

// A stroke's own dash pattern in page pixels: dash and gap lengths in turn,
// started `phase` pixels into the pattern, each dash ended by `cap` (a
// zero-length dash with round caps is a dot).
struct DashPattern {
    std::vector<double> lengths;
    double phase = 0;
    LineCap cap = LineCap::Butt;
};

// A point in page pixels before rounding.
struct ExactPoint {
    double x = 0;
    double y = 0;
};

// A glyph the background paints from the PDF's own outline (text at an
// angle, outlined text): its contours, closed and flattened, in page
// pixels, and how the PDF paints them. The fill takes the run's colour and
// alpha; the HTML copy of such a glyph is only there to be found.
struct GlyphOutline {
    std::vector<std::vector<ExactPoint>> contours;
    bool fill = true;
    bool stroke = false;
    ColorWord strokeColor = 0;
    uint8_t strokeAlpha = 255;
    double lineWidth = 1;  // page pixels
};

// One glyph's text where the display puts it. x, y and advance are the
// whole pixels the page's HTML places and spaces text by; the exact values
// beside them are the same measures before rounding.
struct TextRun {
    // The members are ordered to leave no padding: a page holds a record
    // for every glyph.
    int32_t x = 0;  // baseline start
    int32_t y = 0;
    double exactX = 0;
    double exactY = 0;
    std::u16string text;  // UTF-16 code units
    FaceName faceName;
    int32_t advance = 0;  // device x component of the glyph's displacement
    int32_t size = 0;
    double exactAdvance = 0;
    double exactAdvanceY = 0;  // device y component of the displacement
    int32_t orientation = 0;   // tenths of a degree, counter-clockwise, 0..3599
    ColorWord color = 0;
    PdfGlyph glyph;
    // The PDF's outline of the glyph, when the background paints it.
    std::shared_ptr<const GlyphOutline> outline;
    bool bold = false;
    bool italic = false;
    // Text the page holds but does not show (invisible text, or text that
    // something drawn later covers): it is found and copied, never painted.
    bool hidden = false;
    // A Type 3 glyph: what its procedure draws, recorded after the run,
    // shows it in the background; the run is there to be found and copied.
    bool drawnByProcedure = false;
    GenericFamily generic = GenericFamily::Serif;
    uint8_t alpha = 255;  // opacity of the glyph's paint, 255 opaque
};

// Where a bitmap lands on the page: bitmap point (u, v), in bitmap pixels
// from its top left corner (v downwards), is page point
// (a*u + c*v + e, b*u + d*v + f), in page pixels.
struct BitmapTransform {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
};

// The transform that stretches a width x height bitmap upright onto the
// whole-pixel rectangle at (x, y), destWidth x destHeight.
inline BitmapTransform stretchedOnto(int32_t x, int32_t y, int32_t destWidth, int32_t destHeight, int32_t width,
                                     int32_t height) {
    if (width <= 0 || height <= 0) return {0, 0, 0, 0, double(x), double(y)};
    return {double(destWidth) / width, 0, 0, double(destHeight) / height, double(x), double(y)};
}

// A bitmap drawn through its transform. Rows run from the top, `stride`
// bytes apart; each pixel is four bytes: blue, green, red and a fourth
// byte. Unless the bitmap carries its own opacity (`perPixelAlpha`) every
// pixel is opaque and the fourth byte does not count; with it, the fourth
// byte is the pixel's opacity (0 transparent .. 255 opaque; colours not
// multiplied by it). No colour stands for transparency.
struct ImageBlock {
    // The whole pixels of the page that the drawn bitmap may touch: the box
    // around its transformed corners, cut at the page's edges. Text under it
    // (CoveredText), the rows painting reaches (PaintedRows) and the
    // inspection listing go by it.
    int32_t x = 0;
    int32_t y = 0;
    int32_t destWidth = 0;
    int32_t destHeight = 0;
    int32_t width = 0;  // of the bitmap, in pixels
    int32_t height = 0;
    size_t stride = 0;
    std::vector<uint8_t> pixels;
    BitmapTransform toPage;
    bool perPixelAlpha = false;
    uint8_t alpha = 255;  // opacity of the whole image, 255 opaque
    // How the bitmap is sampled when drawn larger than it is: the PDF's
    // /Interpolate, and whether it is a stencil mask (painted in one
    // colour, its edges kept hard).
    bool interpolate = false;
    bool stencil = false;

    static constexpr size_t BytesPerPixel = 4;
    uint8_t* row(int32_t fromTop) { return pixels.data() + size_t(fromTop) * stride; }
    const uint8_t* row(int32_t fromTop) const { return pixels.data() + size_t(fromTop) * stride; }
};

struct LineSegment {
    int32_t x0 = 0;
    int32_t y0 = 0;
    int32_t x1 = 0;
    int32_t y1 = 0;
    int32_t width = 1;
    ColorWord color = 0;
    PenStyle pen = PenStyle::Solid;
    // The graphics state was saved, restored or clipped after the element
    // before this one was drawn (whether or not the clip changed). Strokes
    // are not drawn together across such a point.
    bool afterStateChange = false;
    // The dash pattern of a dashed stroke, shared by its segments; none when
    // the pattern cannot be drawn as given (the pen's plain dashes then).
    std::shared_ptr<const DashPattern> dash{};
    uint8_t alpha = 255;  // opacity, 255 opaque
};

struct FillPolygon {
    std::vector<PixelPoint> points;
    FillRule fillRule = FillRule::Winding;
    ColorWord color = 0;
    uint8_t alpha = 255;  // opacity, 255 opaque
};

// How a path goes on from its current point: Move starts a subpath at its
// point, Line draws straight to its point, Curve is a cubic Bezier curve
// through two control points to the third, Close draws back to the
// subpath's start and ends the subpath.
enum class PathVerb : uint8_t { Move, Line, Curve, Close };

// A path as the PDF gives it, in page pixels before any rounding: the verbs
// in order and the points they take (Move and Line one each, Curve three,
// Close none).
struct PathShape {
    std::vector<PathVerb> verbs;
    std::vector<ExactPoint> points;
};

enum class LineJoin : uint8_t { Miter, Round, Bevel };

// How a path is stroked, in page pixels.
struct StrokeStyle {
    double width = 1;  // 0 is the thinnest line the raster shows
    LineCap cap = LineCap::Butt;
    LineJoin join = LineJoin::Miter;
    double miterLimit = 10;
    std::shared_ptr<const DashPattern> dash{};  // none: solid
};

// A path filled under its rule, or (with a stroke style) stroked.
struct PaintedPath {
    PathShape shape;
    std::optional<StrokeStyle> stroke;
    FillRule fillRule = FillRule::Winding;
    ColorWord color = 0;
    uint8_t alpha = 255;  // opacity, 255 opaque
};

// A clip as the PDF sets it: drawing shows only inside the path, under its
// rule, and inside the clip it narrows (`within`; none: the page).
struct ClipPath {
    PathShape shape;
    FillRule fillRule = FillRule::Winding;
    std::shared_ptr<const ClipPath> within;

    ClipPath(PathShape shape, FillRule rule, std::shared_ptr<const ClipPath> within)
        : shape(std::move(shape)), fillRule(rule), within(std::move(within)) {}
    ClipPath(const ClipPath&) = delete;
    ClipPath& operator=(const ClipPath&) = delete;
    // A chain of thousands of clips is let go link by link, not by a
    // recursion as deep as the chain.
    ~ClipPath() {
        std::shared_ptr<const ClipPath> next = std::move(within);
        while (next && next.use_count() == 1) {
            std::shared_ptr<const ClipPath> after = next->within;
            next = std::move(after);
        }
    }
};

// The clip in force from this element on. The engine records one only when
// the clip differs from the one it recorded before.
struct ClipChange {
    // The pixels drawing may touch: banded, non-overlapping rectangles, top
    // to bottom and left to right. None lets nothing through.
    std::vector<PixelRect> rectangles;
    // Drawing is not clipped at all; the rectangles do not count.
    bool unclipped = false;
    // The same clip as the PDF sets it (the crop box and the clip paths
    // since), which the painter follows when there is one; the rectangles
    // are its pixels.
    std::shared_ptr<const ClipPath> path = {};
};

// Transparency groups and soft masks. What is drawn between the opening of
// a group and its closing is drawn on its own layer, which is then laid
// onto what lies beneath with the group's opacity. A soft mask's group is
// drawn on its own layer too but never shown: when the mask is set, that
// layer becomes the mask, and what is drawn from then until the mask is
// cleared is shown through it. Opening and closing records nest.
enum class LayerStep : uint8_t {
    OpenGroup,   // a transparency group begins
    CloseGroup,  // ... and is laid onto the page with `alpha`
    OpenMask,    // the group that makes a soft mask begins
    SetMask,     // ... ends and is the mask from here on
    ClearMask,   // the mask set last ends
};

struct LayerChange {
    LayerStep step = LayerStep::OpenGroup;
    uint8_t alpha = 255;  // CloseGroup: the group's opacity
    // SetMask: the mask's opacity is the luminosity of its group drawn over
    // `backdrop` (else the group's own opacity), mapped through `transfer`
    // (256 entries; empty maps each value to itself).
    bool luminosity = false;
    ColorWord backdrop = 0;
    std::vector<uint8_t> transfer = {};
    // SetMask: the mask set before at the same level of the graphics state
    // ends here first (a new mask replaces it).
    bool replacesMask = false;
};

using PageElement = std::variant<TextRun, ImageBlock, LineSegment, FillPolygon, ClipChange, LayerChange, PaintedPath>;

// The kinds in the order of PageElement's alternatives.
enum class ElementKind { Text, Image, Line, Polygon, Clip, Layer, Path };

inline ElementKind kindOf(const PageElement& element) { return ElementKind(element.index()); }

struct PageContent {
    int32_t width = 0;
    int32_t height = 0;
    int32_t pageNumber = 0;
    int32_t pageCount = 0;
    int32_t resolution = 0;
    float pdfVersion = 0;
    // In drawing order. A deque: pages of a hundred thousand elements grow
    // without moving what they hold so far.
    std::deque<PageElement> elements;
};

struct LinkSpot {
    int32_t left = 0;
    int32_t right = 0;
    int32_t top = 0;
    int32_t bottom = 0;
    LinkTarget target;
};

using LinkList = std::vector<LinkSpot>;

}  // namespace folivex::engine
