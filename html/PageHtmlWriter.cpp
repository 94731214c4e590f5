#include "html/PageHtmlWriter.h"

#include "html/FontClassTable.h"
#include "html/ImageMap.h"
#include "html/PageFileOutput.h"
#include "html/PagePaths.h"
#include "html/PageTemplates.h"
#include "html/PageTextPass.h"
#include "html/TurnedTextPass.h"

#include <algorithm>
#include <cstdint>

namespace folivex::html {

struct PageHtmlWriter::State {
    FontClassTable classes;
    // Top of the current page inside the single document; 0 in per-page mode.
    int64_t runningTop = 0;
};

namespace {

constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";
constexpr int32_t PageGap = 10;

// The painter has drawn everything but the text; only Text elements stay.
void dropNonTextElements(engine::PageContent& page) {
    std::erase_if(page.elements,
                  [](const engine::PageElement& element) { return !std::holds_alternative<engine::TextRun>(element); });
}

std::string singleDocumentPath(const std::string& pagePath) { return std::string(folderOf(pagePath)) + "index.htm"; }

}  // namespace

PageHtmlWriter::PageHtmlWriter() : state_(new State) {}

PageHtmlWriter::~PageHtmlWriter() { delete state_; }

void PageHtmlWriter::beginDocument() { state_->runningTop = 0; }

platform::Status PageHtmlWriter::writePageHtml(engine::PageContent& page, const engine::LinkList* links,
                                               const std::string& pagePath, const std::string& imageFile,
                                               const PageOptions& options, int firstPage) {
    dropNonTextElements(page);
    bool single = isSingleDocument(options);
    state_->classes.beginPage(single ? ClassScope::SingleDocument : ClassScope::PerPage);
    state_->classes.addStylesOf(page);
    std::vector<TurnedText> turned = turnedTextOf(page);
    addTurnedStyles(state_->classes, turned);
    int64_t top = single ? state_->runningTop : 0;

    std::string html;
    appendPageHead(html, fileStem(pagePath), options, state_->classes);
    if (options.writeImages) {
        BackgroundImage image{imageFile, page.width, page.height, top, single ? nullptr : links, pagePath, firstPage};
        appendBackgroundImage(html, image);
    }
    int fitted = appendTextBlocks(html, page, state_->classes, top);
    fitted += appendTurnedTextBlocks(html, turned, state_->classes, top);
    if (fitted > 0) appendTextFit(html);
    if (!single) appendZoomFollower(html);
    appendPageEnd(html);

    std::string outputPath = single ? singleDocumentPath(pagePath) : pagePath;
    bool written = single ? appendToFile(outputPath, Utf8ByteOrderMark, html)
                          : writeWholeFile(outputPath, std::string(Utf8ByteOrderMark) + html);
    if (single) state_->runningTop += int64_t(page.height) + PageGap;
    if (!written) return platform::fail(platform::FailureKind::CannotWrite, "Create file error [" + outputPath + "]!");
    return {};
}

}  // namespace folivex::html
