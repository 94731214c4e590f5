#include "job/RunSettings.h"

namespace folivex::job {

namespace {

std::unique_ptr<DocumentOptions> documentOptionsOf(const ConvertOptions& o) {
    auto d = std::make_unique<DocumentOptions>();
    d->pageRange = o.pageRange;
    d->startPage = o.startPage;
    d->endPage = o.endPage;
    d->pageZoom = o.pageZoom;
    d->hyperlinks = o.hyperlinks;
    d->ownerPassword = o.ownerPassword;
    d->userPassword = o.userPassword;
    return d;
}

std::unique_ptr<HtmlOptions> htmlOptionsOf(const ConvertOptions& o) {
    auto h = std::make_unique<HtmlOptions>();
    h->outputTitle = o.outputTitle;
    h->customTitle = o.customTitle;
    h->keywords = o.keywords;
    h->htmlBackground = o.htmlBackground;
    h->linkColor = o.linkColor;
    h->visitedLinkColor = o.visitedLinkColor;
    h->activeLinkColor = o.activeLinkColor;
    h->frameStructure = o.frameStructure;
    h->outputMode = o.outputMode;
    h->bookmarksBackground = o.bookmarksBackground;
    h->bookmarkFont = o.bookmarkFont;
    h->bookmarkExpand = o.bookmarkExpand;
    h->navigationAlign = o.navigationAlign;
    h->navigationBackground = o.navigationBackground;
    h->ignoreImages = o.ignoreImages;
    h->imagesFormat = o.imagesFormat;
    h->jpegQuality = o.jpegQuality;
    h->jpegGrayScale = o.jpegGrayScale;
    return h;
}

}  // namespace

RunSettings takeRunSettings(ConvertOptions& options) {
    return {documentOptionsOf(options), htmlOptionsOf(options), options.openResult};
}

}  // namespace folivex::job
