#include "html/PageHtmlWriter.h"

#include "html/DocumentFonts.h"
#include "html/FontClassTable.h"
#include "html/GlyphPlan.h"
#include "html/GlyphPlanRecord.h"
#include "html/LinkAreas.h"
#include "html/PageFileOutput.h"
#include "html/PageImageElement.h"
#include "html/PagePaths.h"
#include "html/PageTemplates.h"
#include "html/PageTextPass.h"
#include "html/PageTextRuns.h"
#include "html/TurnedTextPass.h"
#include "platform/AtomicFile.h"

#include <algorithm>
#include <cstdint>

namespace folivex::html {

struct PageHtmlWriter::State {
    FontClassTable classes;
    // Top of the current page inside the single document; 0 in per-page mode.
    int64_t runningTop = 0;
    // Which code point and web font each glyph of the document's own fonts
    // is written as; grows page by page, in page order.
    GlyphPlan plan;
};

namespace {

constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";
constexpr int32_t PageGap = 10;

std::string singleDocumentPath(const std::string& pagePath) { return std::string(folderOf(pagePath)) + "index.htm"; }

// The single document is titled like the frame set; a page file adds its
// page number.
std::string pageTitle(const engine::PageContent& page, const std::string& pagePath, const PageOptions& options) {
    if (options.documentTitle.empty()) return std::string(fileStem(pagePath));
    if (isSingleDocument(options)) return options.documentTitle;
    return options.documentTitle + " - Page " + std::to_string(page.pageNumber);
}

}  // namespace

PageHtmlWriter::PageHtmlWriter() : state_(std::make_unique<State>()) {}

PageHtmlWriter::~PageHtmlWriter() = default;

void PageHtmlWriter::beginDocument() {
    state_->classes = FontClassTable();
    state_->runningTop = 0;
    state_->plan = GlyphPlan();
}

platform::Status PageHtmlWriter::writeDocumentFonts(const std::string& outputFolder, const engine::EmbeddedFonts& fonts,
                                                    int threads, DocumentEnd end) {
    const std::string record = glyphPlanRecord(state_->plan, fonts);
    if (end == DocumentEnd::Stopped) {
        std::optional<std::string> earlier = readGlyphPlanRecord(outputFolder);
        if (earlier && recordHolds(*earlier, record)) return {};
    }
    removeGlyphPlanRecord(outputFolder);
    platform::Status written = writeFontFiles(outputFolder, state_->plan, fonts, threads);
    if (!written) return written;
    return writeGlyphPlanRecord(outputFolder, record);
}

platform::Status PageHtmlWriter::writePageHtml(const engine::PageContent& page, const engine::LinkList* links,
                                               const std::string& pagePath, const std::string& imageFile,
                                               const PageOptions& options, int firstPage, PageWrite write) {
    // The horizontal runs side by side, the painter having drawn everything else.
    const TextRunList runs = textRunsOf(page);
    bool single = isSingleDocument(options);
    state_->classes.beginPage(single ? ClassScope::SingleDocument : ClassScope::PerPage);
    std::optional<PageGlyphs> glyphs;
    if (options.usePdfFonts) glyphs = planPageGlyphs(runs, state_->plan);
    const PageGlyphs* webGlyphs = glyphs ? &*glyphs : nullptr;
    const std::vector<int> runClasses = state_->classes.addStylesOf(runs, webGlyphs);
    std::vector<TurnedText> turned = turnedTextOf(page);
    addTurnedStyles(state_->classes, turned);
    int64_t top = single ? state_->runningTop : 0;

    std::string html;
    appendPageHead(html, pageTitle(page, pagePath, options), options, state_->classes);
    if (options.writeImages) appendBackgroundImage(html, {imageFile, page.width, page.height, top, page.pageNumber});
    int fitted = appendTextBlocks(html, runs, state_->classes, top, webGlyphs, &runClasses);
    fitted += appendTurnedTextBlocks(html, turned, state_->classes, top);
    // Above the text, so that the text under a link follows it too. Links
    // to other pages of the single document lead to their anchors.
    if (single) appendPageAnchor(html, page.pageNumber, firstPage, top);
    appendLinkLayer(html, {links, page.width, page.height, pagePath, firstPage, top,
                           single ? PageLinkForm::Anchor : PageLinkForm::PageFile});
    if (fitted > 0) appendTextFit(html);
    if (!single) appendZoomFollower(html);
    appendPageEnd(html);

    std::string outputPath = single ? singleDocumentPath(pagePath) : pagePath;
    if (write == PageWrite::StateOnly) {
        if (single) state_->runningTop += int64_t(page.height) + PageGap;
        return {};
    }
    platform::Status written = single
                                   ? appendToFile(outputPath, Utf8ByteOrderMark, html)
                                   : platform::writeFileAtomically(outputPath, std::string(Utf8ByteOrderMark) + html);
    if (single) state_->runningTop += int64_t(page.height) + PageGap;
    return written;
}

}  // namespace folivex::html
