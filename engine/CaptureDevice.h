// The output device through which Poppler displays a page: instead of
// painting, it records what is drawn as page elements (strokes, fills, clip
// changes; text and images through TextCapture and ImageCapture) and
// collects the page's link areas.
#pragma once

#include "engine/IccColourSpaceShelf.h"
#include "engine/ImageCapture.h"
#include "engine/PageContent.h"
#include "engine/PageWatch.h"
#include "engine/TextCapture.h"
#include "engine/TransparencyLayers.h"
#include "engine/Type3GlyphDrawing.h"
#include "geometry/Region.h"

#include <poppler/OutputDev.h>

#include <optional>
#include <string>
#include <vector>

class Catalog;
class PDFDoc;
class PDFRectangle;

namespace folivex::engine {

class DestinationPages;

class CaptureDevice final : public OutputDev {
public:
    // maskDumpPrefix: where ImageCapture dumps DCT-encoded image masks.
    explicit CaptureDevice(std::string maskDumpPrefix);
    ~CaptureDevice() override;
    CaptureDevice(const CaptureDevice&) = delete;
    CaptureDevice& operator=(const CaptureDevice&) = delete;

    // Binds the text capture to the document; called once after creation.
    void startDocument(PDFDoc* document);
    // Where link destinations are looked up: a reading of the document (the
    // one started by default) and the index of its page numbers (none: no
    // page is found).
    void setLinkDocument(PDFDoc* document, DestinationPages* destinationPages) {
        linkDocument_ = document;
        destinationPages_ = destinationPages;
    }
    // See TextCapture.
    void useEmbeddedFonts(bool on) { textCapture_.useEmbeddedFonts(on); }
    const EmbeddedFonts& embeddedFonts() const { return textCapture_.embeddedFonts(); }
    // Elements are appended to `page` until the next call; null records
    // nothing. With a watch, the page's records are counted as they are made,
    // and once the watch finds the page over its budget nothing more is
    // recorded for it.
    void setPage(PageContent* page, PageWatch* watch = nullptr) {
        page_ = page;
        watch_ = watch;
        countedRecords_ = 0;
    }
    // The library's abort check while a page is displayed: true once the
    // page is over its budget. `device` is a CaptureDevice.
    static bool abortCheck(void* device);
    // The page about to be drawn names these resources (before the
    // library starts the page).
    void beginPageResources(Dict* resources, XRef& xref) { iccColourSpaces_.startPage(resources, xref); }
    // Whether link annotations become link areas (their borders are drawn
    // either way); on until turned off.
    void collectLinks(bool on) { collectLinks_ = on; }
    bool collectsLinks() const { return collectLinks_; }
    void clearLinks() { links_.clear(); }
    const LinkList& links() const { return links_; }
    int32_t pageWidth() const { return pageWidth_; }
    int32_t pageHeight() const { return pageHeight_; }
    // Operations skipped because the file gave unusable numbers.
    int32_t skippedOperations() const { return skipped_; }
    TextCapture& textCapture() { return textCapture_; }
    const TextCapture& textCapture() const { return textCapture_; }
    // Intersects the clip with the crop box (user space) and records it.
    void clipToCropBox(const PDFRectangle& cropBox);

    bool upsideDown() override { return true; }
    bool useDrawChar() override { return true; }
    // Type 3 glyphs are drawn by their procedures (see Type3GlyphDrawing).
    bool interpretType3Chars() override { return true; }
    bool needNonText() override { return true; }
    // Tiling patterns are drawn cell by cell here, as the library would,
    // but with the page budget asked before every cell: a pattern of
    // millions of tiny cells is no longer endless.
    bool useTilingPatternFill() override { return true; }
    bool tilingPatternFill(GfxState* state, Gfx* gfx, Catalog* catalog, GfxTilingPattern* pattern, const double* matrix,
                           int x0, int y0, int x1, int y1, double xStep, double yStep) override;

    void startPage(int pageNum, GfxState* state, XRef* xref) override;
    void saveState(GfxState* state) override;
    void restoreState(GfxState* state) override;
    void updateFillColorSpace(GfxState* state) override;
    void updateStrokeColorSpace(GfxState* state) override;
    void updateFillColor(GfxState* state) override;
    void updateStrokeColor(GfxState* state) override;
    void updateFont(GfxState* state) override;

    void stroke(GfxState* state) override;
    void fill(GfxState* state) override;
    void eoFill(GfxState* state) override;
    void clip(GfxState* state) override;
    void eoClip(GfxState* state) override;

    void drawChar(GfxState* state, double x, double y, double dx, double dy, double originX, double originY,
                  CharCode code, int nBytes, const Unicode* u, int uLen) override;
    void beginString(GfxState* state, const GooString* text) override;
    // A Type 3 glyph: its text is recorded as any other glyph's, then its
    // procedure runs unless the same glyph was drawn before (false: run it).
    bool beginType3Char(GfxState* state, double x, double y, double dx, double dy, CharCode code, const Unicode* u,
                        int uLen) override;
    void endType3Char(GfxState* state) override;
    void type3D1(GfxState* state, double wx, double wy, double llx, double lly, double urx, double ury) override;
    // Text drawn in a clip render mode (4 to 7) clips what follows from here.
    void endTextObject(GfxState* state) override;
    void beginMarkedContent(const char* name, Dict* properties) override;
    void endMarkedContent(GfxState* state) override;

    void drawImageMask(GfxState* state, Object* ref, Stream* str, int width, int height, bool invert, bool interpolate,
                       bool inlineImg) override;
    void drawImage(GfxState* state, Object* ref, Stream* str, int width, int height, GfxImageColorMap* colorMap,
                   bool interpolate, const int* maskColors, bool inlineImg) override;
    void drawMaskedImage(GfxState* state, Object* ref, Stream* str, int width, int height, GfxImageColorMap* colorMap,
                         bool interpolate, Stream* maskStr, int maskWidth, int maskHeight, bool maskInvert,
                         bool maskInterpolate) override;
    void drawSoftMaskedImage(GfxState* state, Object* ref, Stream* str, int width, int height,
                             GfxImageColorMap* colorMap, bool interpolate, Stream* maskStr, int maskWidth,
                             int maskHeight, GfxImageColorMap* maskColorMap, bool maskInterpolate) override;

    // Transparency groups and soft masks, recorded as layers (see
    // TransparencyLayers). Blend modes other than Normal are drawn as Normal.
    void beginTransparencyGroup(GfxState* state, const double* bbox, GfxColorSpace* blendingColorSpace, bool isolated,
                                bool knockout, bool forSoftMask) override;
    void endTransparencyGroup(GfxState* state) override;
    void paintTransparencyGroup(GfxState* state, const double* bbox) override;
    void setSoftMask(GfxState* state, const double* bbox, bool alpha, Function* transferFunc,
                     GfxColor* backdropColor) override;
    void clearSoftMask(GfxState* state) override;

    // Called for each link annotation, in annotation order, after the page
    // content: records the link's border and its link area.
    void processLink(AnnotLink* link) override;

private:
    // Counts the records made since the last call; false (and nothing more
    // recorded) once the page is over its budget.
    bool withinBudget();
    // The same for each glyph, with the clock read only now and then (see
    // PageWatch::overBudgetNowAndThen).
    bool glyphWithinBudget();
    // Either of the two with the watch's check given.
    bool withinBudget(bool (PageWatch::*overBudget)());
    void countNewRecords();
    void fillPath(GfxState* state, FillRule rule);
    void clipPath(GfxState* state, FillRule rule);
    void recordClip();
    void recordPath(PathShape shape, std::optional<StrokeStyle> stroke, FillRule rule, ColorWord color, uint8_t alpha);
    void recordLine(PixelPoint from, PixelPoint to, int32_t width, ColorWord color, PenStyle pen,
                    std::shared_ptr<const DashPattern> dash = nullptr, uint8_t alpha = 255);
    void recordLinkBorder(double x1, double y1, double x2, double y2, double borderWidth);
    PixelPoint userToDevice(double x, double y) const;
    ExactPoint exactUserToDevice(double x, double y) const;
    bool imageIsUsable(GfxState* state, int width, int height);

    PageContent* page_ = nullptr;
    // The page while drawing is dropped inside a mask's group that is not
    // recorded (page_ is null meanwhile).
    PageContent* pageBehindDroppedMask_ = nullptr;
    PageWatch* watch_ = nullptr;
    size_t countedRecords_ = 0;
    PDFDoc* linkDocument_ = nullptr;
    DestinationPages* destinationPages_ = nullptr;
    int32_t pageWidth_ = 0;
    int32_t pageHeight_ = 0;
    // The clip in force: its pixels and the paths that set it.
    struct Clip {
        geometry::Region region;
        std::shared_ptr<const ClipPath> path;
        bool operator==(const Clip&) const = default;
    };
    // Narrows the clip to `shape` under `rule`, its pixels to `polygon`.
    void narrowClip(PathShape shape, const PixelPath& polygon, FillRule rule);
    Clip clip_;
    std::vector<Clip> savedClips_;
    // The clip of the page's last clip record, once there is one.
    std::optional<Clip> recordedClip_;
    // The state was saved, restored or clipped since the last line.
    bool stateChanged_ = false;
    LinkList links_;
    bool collectLinks_ = true;
    int32_t skipped_ = 0;
    TextCapture textCapture_;
    IccColourSpaceShelf iccColourSpaces_;
    ImageCapture imageCapture_;
    TransparencyLayers layers_;
    Type3GlyphDrawing type3Glyphs_;
};

}  // namespace folivex::engine
