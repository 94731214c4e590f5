/*
 * Turns the library's drawing callbacks into elements appended to page_, in drawing order, with
 * the clip kept twice: as pixels and as a chain of exact paths. startDocument, setPage and
 * startPage come before the drawing calls, since page sizes, the record count and the first clip
 * are set there. Paths are recorded here, while text, images, layers and Type 3 glyphs go to their
 * own helpers with page_ passed along. Drawing callbacks first ask the page's watch; a page over
 * budget sets page_ to null, and the record methods then add nothing. State calls still keep their
 * stacks, so saves and restores stay paired.
 */
#include "engine/CaptureDevice.h"

#include "engine/ColorBytes.h"
#include "engine/GlyphCapture.h"
#include "engine/LinkActionTarget.h"
#include "engine/PathConversion.h"
#include "engine/PathFlattening.h"
#include "engine/RecordSize.h"
#include "engine/StrokeStyleOf.h"

#include <poppler/Annot.h>
#include <poppler/Gfx.h>
#include <poppler/GfxState.h>
#include <poppler/PDFDoc.h>
#include <poppler/Page.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace folivex::engine {

namespace {

// Larger than any page the engine is asked for; keeps sizes inside int32.
constexpr double MaxPageExtent = 1 << 24;
const ColorWord LinkBorderColor = makeColorWord(0, 0, 255);

bool finiteMatrix(const double* m) {
    return std::all_of(m, m + 6, [](double v) { return std::isfinite(v); });
}

// NaN and infinity give 0, and the clamp comes before the cast because a double outside int32's
// range has no defined conversion. Halves round up: 612.4 gives 612 and 612.5 gives 613.
int32_t pageExtent(double pixels) {
    if (!std::isfinite(pixels)) return 0;
    return int32_t(std::clamp(pixels, 0.0, MaxPageExtent) + 0.5);
}

}  // namespace

CaptureDevice::CaptureDevice(std::string maskDumpPrefix) : imageCapture_(std::move(maskDumpPrefix)) {}

CaptureDevice::~CaptureDevice() = default;

// Needs a watch: withinBudget checks for one before calling. countedRecords_ is the number of
// elements already charged, so with 10 counted and 13 on the page the last three are added.
void CaptureDevice::countNewRecords() {
    if (page_ == nullptr) return;
    const auto& elements = page_->elements;
    size_t count = elements.size();
    if (countedRecords_ >= count) {
        // When the list has become shorter the mark moves back with it, so that records added
        // later are charged; bytes already given to the watch stay there.
        countedRecords_ = count;
        return;
    }
    if (count == countedRecords_ + 1) {
        // A glyph's record, the common case.
        watch_->addRecordBytes(recordBytes(elements.back()));
        countedRecords_ = count;
        return;
    }
    // From the end: there are seldom more than a few new records.
    for (auto record = elements.end() - std::ptrdiff_t(count - countedRecords_); record != elements.end(); ++record) {
        watch_->addRecordBytes(recordBytes(*record));
    }
    countedRecords_ = count;
}

bool CaptureDevice::withinBudget(bool (PageWatch::*overBudget)()) {
    if (watch_ == nullptr) return true;
    // Counting comes first, so the answer includes what the previous operation recorded. Without a
    // watch there is no limit.
    countNewRecords();
    if (!(watch_->*overBudget)()) return true;
    // Callers may ignore the result: with page_ null, recordClip, recordPath and recordLine add
    // nothing.
    page_ = nullptr;
    return false;
}

bool CaptureDevice::withinBudget() { return withinBudget(&PageWatch::overBudget); }

bool CaptureDevice::glyphWithinBudget() { return withinBudget(&PageWatch::overBudgetNowAndThen); }

bool CaptureDevice::abortCheck(void* device) { return !static_cast<CaptureDevice*>(device)->withinBudget(); }

bool CaptureDevice::tilingPatternFill(GfxState*, Gfx* gfx, Catalog*, GfxTilingPattern* pattern, const double* matrix,
                                      int x0, int y0, int x1, int y1, double xStep, double yStep) {
    // Each cell keeps the pattern's scale and rotation; only the last two entries, its origin,
    // change. With matrix 2 0 0 2 10 20, xStep 5, xi 3 and yi 0, x is 15 and the origin becomes
    // (40, 20). The upper bounds x1 and y1 are not drawn themselves.
    double cell[6] = {matrix[0], matrix[1], matrix[2], matrix[3], matrix[4], matrix[5]};
    for (int yi = y0; yi < y1; ++yi) {
        for (int xi = x0; xi < x1; ++xi) {
            // True even when stopping early: false would make the library draw the cells itself.
            if (!withinBudget()) return true;
            double x = xi * xStep, y = yi * yStep;
            cell[4] = x * matrix[0] + y * matrix[2] + matrix[4];
            cell[5] = x * matrix[1] + y * matrix[3] + matrix[5];
            gfx->drawForm(pattern->getContentStream(), pattern->getResDict(), cell, pattern->getBBox());
        }
    }
    return true;
}

void CaptureDevice::startDocument(PDFDoc* document) {
    linkDocument_ = document;
    textCapture_.startDocument(document != nullptr ? document->getXRef() : nullptr);
    type3Glyphs_.startDocument();
}

void CaptureDevice::startPage(int, GfxState* state, XRef*) {
    // The size must be known before the first clip is made, as that clip is the whole page in
    // pixels.
    pageWidth_ = pageExtent(state->getPageWidth());
    pageHeight_ = pageExtent(state->getPageHeight());
    savedClips_.clear();
    // With no clip recorded yet, recordClip below cannot find an equal one, so a page that is
    // being recorded starts with a clip record.
    recordedClip_.reset();
    layers_.startPage();
    pageBehindDroppedMask_ = nullptr;
    clip_ = {geometry::Region::rectangle(0, 0, pageWidth_, pageHeight_), {}};
    recordClip();
    textCapture_.startPage();
    type3Glyphs_.startPage();
    iccColourSpaces_.offer(*this, *state);
}

void CaptureDevice::clipToCropBox(const PDFRectangle& cropBox) {
    PixelPoint a = userToDevice(cropBox.x1, cropBox.y1);
    PixelPoint b = userToDevice(cropBox.x2, cropBox.y2);
    PathShape box;
    // Five verbs but four points: Close takes none.
    box.verbs = {PathVerb::Move, PathVerb::Line, PathVerb::Line, PathVerb::Line, PathVerb::Close};
    box.points = {exactUserToDevice(cropBox.x1, cropBox.y1), exactUserToDevice(cropBox.x2, cropBox.y1),
                  exactUserToDevice(cropBox.x2, cropBox.y2), exactUserToDevice(cropBox.x1, cropBox.y2)};
    // a and b are opposite corners, so the other two mix their coordinates: (10, 700) and (600,
    // 20) add (600, 700) and (10, 20). This holds for pages turned by quarter turns too.
    PixelPath corners{a, {b.x, a.y}, b, {a.x, b.y}};
    narrowClip(std::move(box), corners, FillRule::Winding);
}

void CaptureDevice::saveState(GfxState* state) {
    // The result is ignored on purpose here and in restoreState: the clip and layer stacks must go
    // on matching the file's saves and restores after recording has ended.
    withinBudget();
    iccColourSpaces_.offer(*this, *state);
    layers_.saveState();
    savedClips_.push_back(clip_);
    recordClip();
}

void CaptureDevice::restoreState(GfxState* state) {
    withinBudget();
    iccColourSpaces_.offer(*this, *state);
    layers_.restoreState(page_);
    // A restore without a matching save leaves the clip as it is.
    if (savedClips_.empty()) return;
    clip_ = std::move(savedClips_.back());
    savedClips_.pop_back();
    recordClip();
}

void CaptureDevice::updateFont(GfxState* state) { textCapture_.updateFont(state); }

void CaptureDevice::updateFillColorSpace(GfxState* state) { iccColourSpaces_.keep(state->getFillColorSpace(), *state); }

void CaptureDevice::updateStrokeColorSpace(GfxState* state) {
    iccColourSpaces_.keep(state->getStrokeColorSpace(), *state);
}

void CaptureDevice::updateFillColor(GfxState* state) { type3Glyphs_.keepTextFill(state); }

void CaptureDevice::updateStrokeColor(GfxState* state) { type3Glyphs_.keepTextStroke(state); }

void CaptureDevice::stroke(GfxState* state) {
    if (!withinBudget()) return;
    std::optional<PathShape> shape = exactDevicePath(*state);
    // The line width is checked apart from the path, since finite points can come with a width
    // that is not.
    if (!shape || !std::isfinite(state->getTransformedLineWidth())) {
        ++skipped_;
        return;
    }
    std::optional<StrokeStyle> style = strokeStyleOf(*state, double(pageWidth_) + pageHeight_ + 1);
    // Having no style to draw with is not counted in skipped_, unlike unusable numbers above.
    if (!style) return;
    GfxRGB rgb;
    state->getStrokeRGB(&rgb);
    recordPath(std::move(*shape), std::move(style), FillRule::Winding, colorWordOf(rgb),
               opacityByte(state->getStrokeOpacity()));
}

void CaptureDevice::fill(GfxState* state) { fillPath(state, FillRule::Winding); }

void CaptureDevice::eoFill(GfxState* state) { fillPath(state, FillRule::EvenOdd); }

void CaptureDevice::fillPath(GfxState* state, FillRule rule) {
    if (!withinBudget()) return;
    std::optional<PathShape> shape = exactDevicePath(*state);
    if (!shape) {
        ++skipped_;
        return;
    }
    GfxRGB rgb;
    state->getFillRGB(&rgb);
    // The missing stroke style is what marks the record as a fill.
    recordPath(std::move(*shape), std::nullopt, rule, colorWordOf(rgb), opacityByte(state->getFillOpacity()));
}

void CaptureDevice::clip(GfxState* state) { clipPath(state, FillRule::Winding); }

void CaptureDevice::eoClip(GfxState* state) { clipPath(state, FillRule::EvenOdd); }

void CaptureDevice::clipPath(GfxState* state, FillRule rule) {
    if (!withinBudget()) return;
    std::optional<PathShape> shape = exactDevicePath(*state);
    if (shape) {
        // The polygon has to be made before the shape is moved into narrowClip. It decides the
        // clip's pixels, while the shape keeps the unrounded outline.
        PixelPath polygon = compoundPolygon(pixelSubpaths(*shape), {pageWidth_, pageHeight_});
        narrowClip(std::move(*shape), polygon, rule);
        return;
    }
    // An unusable path leaves the clip in force unchanged. recordClip then adds no record if the
    // page already has this clip, but still sets stateChanged_.
    ++skipped_;
    recordClip();
}

void CaptureDevice::narrowClip(PathShape shape, const PixelPath& polygon, FillRule rule) {
    clip_.region.intersectWith(geometry::Region::polygon(polygon, rule));
    // The new path is built with the previous one, so nested clips form a chain. The previous path
    // is shared, not altered: clips in savedClips_ still point to it, and a restore simply goes
    // back to the earlier link.
    clip_.path = std::make_shared<const ClipPath>(std::move(shape), rule, clip_.path);
    recordClip();
}

void CaptureDevice::drawChar(GfxState* state, double x, double y, double dx, double dy, double originX, double originY,
                             CharCode code, int, const Unicode* u, int uLen) {
    if (!glyphWithinBudget()) return;
    if (!finiteMatrix(state->getCTM())) {
        ++skipped_;
        return;
    }
    // Text in a soft mask's group only shapes the mask: it is not the page's
    // text. Nor is text a Type 3 glyph's procedure shows: the glyph's own
    // text stands for it.
    bool pageText = !layers_.insideMaskGroup() && !type3Glyphs_.insideGlyph();
    // The call is made with a null page as well, so TextCapture still sees glyphs whose text is
    // not to be recorded.
    textCapture_.drawChar(pageText ? page_ : nullptr, state, x, y, dx, dy, originX, originY, code, u, uLen);
}

void CaptureDevice::beginString(GfxState* state, const GooString*) { type3Glyphs_.beginString(state); }

bool CaptureDevice::beginType3Char(GfxState* state, double x, double y, double dx, double dy, CharCode code,
                                   const Unicode* u, int uLen) {
    // True tells the library that the glyph is dealt with: it neither runs the glyph's procedure
    // nor calls endType3Char. Thus each early return here leaves no glyph open.
    if (!glyphWithinBudget()) return true;
    if (!finiteMatrix(state->getCTM()) || type3Glyphs_.tooDeep()) {
        ++skipped_;
        return true;
    }
    // Only the outermost glyph gives text. A glyph shown by another glyph's procedure is part of
    // that one's drawing.
    if (!type3Glyphs_.insideGlyph()) {
        PageContent* textPage = layers_.insideMaskGroup() ? nullptr : page_;
        type3Glyphs_.withTextTransformation(state, dx, dy, [&](double userDx, double userDy) {
            textCapture_.drawProcedureGlyph(textPage, state, x, y, userDx, userDy, code, u, uLen);
        });
    }
    // Invisible text has been handed on as text above, so it can still be found, but its shapes
    // are not drawn.
    if (isInvisibleText(state)) return true;
    bool replayed = type3Glyphs_.replayOrBegin(state, code, page_, {pageWidth_, pageHeight_});
    // These bytes are charged directly, because countNewRecords looks only at the page's own
    // elements.
    if (watch_ != nullptr) watch_->addRecordBytes(type3Glyphs_.takeGrownBytes());
    return replayed;
}

void CaptureDevice::endType3Char(GfxState*) { type3Glyphs_.end(page_, {pageWidth_, pageHeight_}); }

void CaptureDevice::type3D1(GfxState* state, double, double, double, double, double, double) {
    // The d1 operator declares that the procedure gives just a shape, to be painted in the text's
    // current colour.
    type3Glyphs_.makeUncoloured(state);
}

void CaptureDevice::endTextObject(GfxState*) {
    // None means that the text object set no clip.
    std::optional<std::vector<PixelPath>> glyphs = textCapture_.takeTextClip();
    if (!glyphs || !withinBudget()) return;
    PixelPath polygon = compoundPolygon(*glyphs, {pageWidth_, pageHeight_});
    // The glyphs narrow the clip together, in one step. Narrowing it glyph by glyph would keep
    // only what lies inside all of them at once, for separate letters nothing.
    narrowClip(shapeOfPolygons(*glyphs), polygon, FillRule::Winding);
}

void CaptureDevice::beginMarkedContent(const char* name, Dict* properties) {
    textCapture_.beginMarkedContent(name, properties);
}

void CaptureDevice::endMarkedContent(GfxState*) { textCapture_.endMarkedContent(); }

bool CaptureDevice::imageIsUsable(GfxState* state, int width, int height) {
    // Over budget the image is not refused here: page_ is null by then, and the image calls go on
    // with a null page.
    withinBudget();
    if (width > 0 && height > 0 && finiteMatrix(state->getCTM())) return true;
    ++skipped_;
    return false;
}

void CaptureDevice::drawImageMask(GfxState* state, Object* ref, Stream* str, int width, int height, bool invert,
                                  bool interpolate, bool inlineImg) {
    // An inline image's data lies within the content stream, so even an unusable image must be
    // read past before the next operator can be found. The base class does that, here and in
    // drawImage.
    if (!imageIsUsable(state, width, height)) {
        OutputDev::drawImageMask(state, ref, str, width, height, invert, interpolate, inlineImg);  // skips the data
        return;
    }
    imageCapture_.drawImageMask(page_, state, str, width, height, invert, inlineImg);
}

void CaptureDevice::drawImage(GfxState* state, Object* ref, Stream* str, int width, int height,
                              GfxImageColorMap* colorMap, bool interpolate, const int* maskColors, bool inlineImg) {
    iccColourSpaces_.keepImage(colorMap, *state, str);
    if (!imageIsUsable(state, width, height)) {
        OutputDev::drawImage(state, ref, str, width, height, colorMap, interpolate, maskColors, inlineImg);
        return;
    }
    imageCapture_.drawImage(page_, state, str, width, height, colorMap, interpolate, maskColors, inlineImg);
}

void CaptureDevice::drawMaskedImage(GfxState* state, Object*, Stream* str, int width, int height,
                                    GfxImageColorMap* colorMap, bool interpolate, Stream* maskStr, int maskWidth,
                                    int maskHeight, bool maskInvert, bool) {
    iccColourSpaces_.keepImage(colorMap, *state, str);
    // A plain return is enough, as an inline image cannot have a mask stream of its own: no data
    // in the content stream has to be read past. The same holds for soft masks below.
    if (!imageIsUsable(state, width, height) || maskWidth <= 0 || maskHeight <= 0) return;
    imageCapture_.drawMaskedImage(page_, state, str, width, height, colorMap, interpolate, maskStr, maskWidth,
                                  maskHeight, maskInvert);
}

void CaptureDevice::drawSoftMaskedImage(GfxState* state, Object*, Stream* str, int width, int height,
                                        GfxImageColorMap* colorMap, bool interpolate, Stream* maskStr, int maskWidth,
                                        int maskHeight, GfxImageColorMap* maskColorMap, bool) {
    iccColourSpaces_.keepImage(colorMap, *state, str);
    if (!imageIsUsable(state, width, height) || maskWidth <= 0 || maskHeight <= 0) return;
    imageCapture_.drawSoftMaskedImage(page_, state, str, width, height, colorMap, interpolate, maskStr, maskWidth,
                                      maskHeight, maskColorMap);
}

void CaptureDevice::beginTransparencyGroup(GfxState*, const double*, GfxColorSpace* blendingColorSpace, bool, bool,
                                           bool forSoftMask) {
    withinBudget();
    layers_.beginGroup(page_, forSoftMask, blendingColorSpace);
    // Asked after beginGroup, so the group just begun is taken into account. Only the outermost
    // dropped group puts the page aside; one nested in it finds pageBehindDroppedMask_ set and
    // must not replace it with the null page_.
    if (layers_.drawingDropped() && pageBehindDroppedMask_ == nullptr && page_ != nullptr) {
        pageBehindDroppedMask_ = std::exchange(page_, nullptr);
    }
}

void CaptureDevice::endTransparencyGroup(GfxState*) {
    layers_.endGroup();
    // The end of a nested group changes nothing while drawing is still dropped. The page comes
    // back when the last dropped group has ended, and the exchange clears the pointer for the next
    // mask.
    if (!layers_.drawingDropped() && pageBehindDroppedMask_ != nullptr) {
        page_ = std::exchange(pageBehindDroppedMask_, nullptr);
    }
}

void CaptureDevice::paintTransparencyGroup(GfxState* state, const double*) {
    if (!withinBudget()) return;
    // A group is painted with the fill opacity; PDF has no opacity of its own for groups.
    layers_.paintGroup(page_, opacityByte(state->getFillOpacity()));
}

void CaptureDevice::setSoftMask(GfxState*, const double*, bool alpha, Function* transferFunc, GfxColor* backdropColor) {
    if (!withinBudget()) return;
    layers_.setSoftMask(page_, alpha, transferFunc, backdropColor);
}

void CaptureDevice::clearSoftMask(GfxState*) {
    if (!withinBudget()) return;
    layers_.clearSoftMask(page_);
}

// The library does not export the run-time type information of AnnotLink,
// which the sanitizer's dynamic type check would need.
__attribute__((no_sanitize("vptr"))) void CaptureDevice::processLink(AnnotLink* link) {
    // Link areas go to links_ and not to the page, so they are still collected after the page has
    // gone over its budget; borders are not.
    withinBudget();
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    link->getRect(&x1, &y1, &x2, &y2);
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) {
        ++skipped_;
        return;
    }
    const AnnotBorder* border = link->getBorder();
    // The border comes before the collectLinks_ check because it is part of the page's look. A
    // link without a border entry counts as width 0 and draws nothing.
    recordLinkBorder(x1, y1, x2, y2, border != nullptr ? border->getWidth() : 0.0);
    if (!collectLinks_) return;
    std::optional<LinkTarget> target = linkTargetOf(link->getAction(), linkDocument_, destinationPages_);
    // A link whose target cannot be worked out keeps its border but gets no area.
    if (!target) return;
    PixelPoint a = userToDevice(x1, y1);
    PixelPoint b = userToDevice(x2, y2);
    // The smaller value has to be picked again, since device y runs downwards: on an upright page
    // 800 high at scale 1, user y 100 and 120 become 700 and 680.
    links_.push_back(
        {std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y), std::max(a.y, b.y), std::move(*target)});
}

void CaptureDevice::recordLinkBorder(double x1, double y1, double x2, double y2, double borderWidth) {
    if (!std::isfinite(borderWidth) || borderWidth <= 0) return;
    // Width plus height plus one is more than the page's diagonal, so the cap changes nothing
    // visible and keeps the number small: a page of 600 by 800 allows 1401, against a diagonal of
    // 1000.
    int32_t width = roundToPixel(std::min(borderWidth, double(pageWidth_) + pageHeight_ + 1));
    // The first corner is repeated at the end, so that four lines between neighbours close the
    // frame.
    PixelPoint corners[5] = {userToDevice(x1, y1), userToDevice(x2, y1), userToDevice(x2, y2), userToDevice(x1, y2),
                             userToDevice(x1, y1)};
    for (int i = 1; i < 5; ++i) recordLine(corners[i - 1], corners[i], width, LinkBorderColor, PenStyle::Solid);
}

// As the library's user-to-device conversion (default transform, + 0.5,
// truncated), with coordinates held to a range an int32 can take.
PixelPoint CaptureDevice::userToDevice(double x, double y) const {
    // With the matrix 1 0 0 -1 0 800, the point (100.4, 50.2) comes to (100.4, 749.8) and is
    // rounded to (100, 750).
    const double* m = getDefCTM();
    return {roundToPixel(m[0] * x + m[2] * y + m[4]), roundToPixel(m[1] * x + m[3] * y + m[5])};
}

ExactPoint CaptureDevice::exactUserToDevice(double x, double y) const {
    // The same transform without rounding, for outlines that must keep their fractions.
    const double* m = getDefCTM();
    return {m[0] * x + m[2] * y + m[4], m[1] * x + m[3] * y + m[5]};
}

// Saving and restoring the state mostly leaves the clip as it was; a
// record is only made when it differs from the last one.
void CaptureDevice::recordClip() {
    // Set even when no record follows: a save and restore with no clip between them adds nothing
    // to the page but is still noted for the next line.
    stateChanged_ = true;
    if (page_ == nullptr) return;
    if (recordedClip_ && *recordedClip_ == clip_) return;
    page_->elements.emplace_back(ClipChange{clip_.region.rectangles(), false, clip_.path});
    // This is the clip the page was last given, not always the one in force. It stays as it was
    // while page_ is null, so the next call with a page compares against what that page really
    // holds.
    recordedClip_ = clip_;
}

void CaptureDevice::recordPath(PathShape shape, std::optional<StrokeStyle> stroke, FillRule rule, ColorWord color,
                               uint8_t alpha) {
    // An empty path leaves stateChanged_ alone, so the change is still reported by the next line.
    if (page_ == nullptr || shape.verbs.empty()) return;
    page_->elements.emplace_back(PaintedPath{std::move(shape), std::move(stroke), rule, color, alpha});
    stateChanged_ = false;
}

void CaptureDevice::recordLine(PixelPoint from, PixelPoint to, int32_t width, ColorWord color, PenStyle pen,
                               std::shared_ptr<const DashPattern> dash, uint8_t alpha) {
    if (page_ == nullptr) return;
    // The line carries stateChanged_ as it was before this call. Of a link border's four lines
    // only the first can therefore have it set.
    page_->elements.emplace_back(
        LineSegment{from.x, from.y, to.x, to.y, width, color, pen, stateChanged_, std::move(dash), alpha});
    stateChanged_ = false;
}

}  // namespace folivex::engine
