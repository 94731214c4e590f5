#include "engine/PageDisplay.h"

#include "engine/CaptureDevice.h"

#include <poppler/Annot.h>
#include <poppler/Gfx.h>
#include <poppler/PDFDoc.h>
#include <poppler/Page.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace folivex::engine {

namespace {

bool hasOtherThanLinks(Annots* annots) {
    if (annots == nullptr) return false;
    const std::vector<Annot*>& all = annots->getAnnots();
    return std::any_of(all.begin(), all.end(), [](Annot* annot) { return annot->getType() != Annot::typeLink; });
}

}  // namespace

// Page::displaySlice draws link annotations interleaved with the others and
// has no step for link areas, so the page is driven here step by step. The size of the page is
// its crop box (the media box when it has none); a page with a crop box
// also gets that box as a clip before its content.
void displayPage(Page& page, Page& annotationPage, CaptureDevice& device, double dpi) {
    constexpr bool useMediaBox = false;
    constexpr bool crop = true;
    constexpr bool printing = false;
    if (page.getDoc() != nullptr) device.beginPageResources(page.getResourceDict(), *page.getDoc()->getXRef());
    std::unique_ptr<Gfx> gfx(page.createGfx(&device, dpi, dpi, 0, useMediaBox, crop, -1, -1, -1, -1, printing,
                                            &CaptureDevice::abortCheck, &device));
    if (page.isCropped()) device.clipToCropBox(*page.getCropBox());

    // The interpreter restores the saves the content leaves open when the
    // content ends; a restore without a save ends the content there.
    Object contents = page.getContents();
    if (!contents.isNull()) gfx->display(&contents);

    // A page abandoned for its budget goes no further.
    if (CaptureDevice::abortCheck(&device)) return;
    annotationPage.processLinks(&device);

    // The appearances are drawn from the page's own reading, and only looked
    // up there when the page has annotations other than links.
    if (!hasOtherThanLinks(annotationPage.getAnnots())) return;
    if (Annots* annots = page.getAnnots()) {
        for (Annot* annot : annots->getAnnots()) {
            if (CaptureDevice::abortCheck(&device)) return;
            if (annot->getType() != Annot::typeLink) annot->draw(gfx.get(), printing);
        }
    }
    gfx.reset();
}

}  // namespace folivex::engine
