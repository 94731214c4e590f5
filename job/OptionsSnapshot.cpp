/*
 * Turns the live options into two separate records that a conversion run can keep. Taking a
 * snapshot fetches the process-wide refresh, lets it change the caller's options in place, and
 * only then copies the fields, so both records see the refreshed values. The refresh sits behind a
 * mutex because one thread may install it while another fetches it. It affects only snapshots
 * taken after it was installed.
 */
#include "job/OptionsSnapshot.h"

#include <mutex>

namespace folivex::job {

namespace {

// The one refresh of the process: the window installs it, the worker runs it.
struct InstalledRefresh {
    std::mutex lock;
    OptionsRefresh refresh;
};

InstalledRefresh& installedRefresh() {
    // Built on the first call, which the language makes thread-safe, so the slot is ready however
    // early a refresh is installed.
    static InstalledRefresh installed;
    return installed;
}

OptionsRefresh currentRefresh() {
    InstalledRefresh& installed = installedRefresh();
    std::lock_guard guard(installed.lock);
    // Hands out a copy, so the lock is free again before the refresh runs. A slow refresh then
    // holds up no installer, and one that installs another refresh doesn't deadlock.
    return installed.refresh;
}

}  // namespace

void installOptionsRefresh(OptionsRefresh refresh) {
    InstalledRefresh& installed = installedRefresh();
    std::lock_guard guard(installed.lock);
    installed.refresh = std::move(refresh);
}

std::unique_ptr<DocumentOptions> makeDocumentOptions(const ConvertOptions& options) {
    auto document = std::make_unique<DocumentOptions>();
    document->pageRange = options.pageRange;
    document->startPage = options.startPage;
    document->endPage = options.endPage;
    document->pageZoom = options.pageZoom;
    document->hyperlinks = options.hyperlinks;
    document->ownerPassword = options.ownerPassword;
    document->userPassword = options.userPassword;
    return document;
}

std::unique_ptr<HtmlOptions> makeHtmlOptions(const ConvertOptions& options) {
    auto html = std::make_unique<HtmlOptions>();
    html->outputTitle = options.outputTitle;
    html->customTitle = options.customTitle;
    html->keywords = options.keywords;
    html->htmlBackground = options.htmlBackground;
    html->linkColor = options.linkColor;
    html->visitedLinkColor = options.visitedLinkColor;
    html->activeLinkColor = options.activeLinkColor;
    html->frameStructure = options.frameStructure;
    html->outputMode = options.outputMode;
    html->bookmarksBackground = options.bookmarksBackground;
    html->bookmarkFont = options.bookmarkFont;
    html->bookmarkExpand = options.bookmarkExpand;
    html->navigationAlign = options.navigationAlign;
    html->navigationBackground = options.navigationBackground;
    html->ignoreImages = options.ignoreImages;
    html->imagesFormat = options.imagesFormat;
    html->jpegQuality = options.jpegQuality;
    html->jpegGrayScale = options.jpegGrayScale;
    return html;
}

OptionsSnapshot takeOptionsSnapshot(ConvertOptions& options) {
    // An empty std::function tests false and is skipped; calling it would throw
    // std::bad_function_call.
    if (OptionsRefresh refresh = currentRefresh()) refresh(options);
    return {makeDocumentOptions(options), makeHtmlOptions(options)};
}

}  // namespace folivex::job
