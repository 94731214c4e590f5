#include "job/DocumentConverter.h"

#include "html/PageOutput.h"
#include "job/DocumentOpener.h"
#include "job/DocumentPages.h"
#include "job/OutputFolder.h"
#include "job/OutputPaths.h"
#include "platform/AppFolders.h"
#include "platform/FileOperations.h"

#include <memory>

namespace folivex::job {

namespace {

struct PageFree {
    void operator()(engine::PageContent* page) const { engine::freePage(page); }
};
struct LinksFree {
    void operator()(engine::LinkList* links) const { engine::freeLinks(links); }
};
using OwnedPage = std::unique_ptr<engine::PageContent, PageFree>;
using OwnedLinks = std::unique_ptr<engine::LinkList, LinksFree>;

}  // namespace

void convertPage(html::PageHtmlWriter& writer, int start, engine::PageContent* page, const engine::LinkList* links,
                 const std::string& basePath, const html::PageOptions& options) {
    std::string pagePath = pagePathFor(basePath, start, page->pageNumber);
    html::outputPage(writer, page, links, pagePath, options, start);
}

DocumentOutcome DocumentConverter::convert(const std::string& pdfPath, int fileIndex, int fileCount) {
    pdfPath_ = pdfPath;
    outputFolder_ = outputFolderFor(pdfPath, run_.outputRoot);
    title_ = documentTitleFor(pdfPath);
    fileIndex_ = fileIndex;
    fileCount_ = fileCount;

    OutputFolder folder(outputFolder_);
    if (!folder.usable()) {
        run_.reporter.fileSkipped(pdfPath_, folder.problem());
        return DocumentOutcome::Skipped;
    }
    OpenAttempt opened = openForConversion(pdfPath_, run_.options, run_.reporter);
    if (!opened.document) {
        folder.removeIfMadeAndEmpty();
        run_.reporter.fileSkipped(pdfPath_, opened.failure);
        return DocumentOutcome::Skipped;
    }
    int pageCount = engine::getPageCount(opened.document.get());
    if (pageCount <= 0) {  // no page range can help: the file is at fault
        folder.removeIfMadeAndEmpty();
        run_.reporter.fileSkipped(pdfPath_, NoPagesReason);
        return DocumentOutcome::Skipped;
    }
    PageRange range = clampPageRange(run_.options, pageCount);
    if (range.empty()) {
        run_.reporter.showMessage(pageRangeMessage(pdfPath_, pageCount));
        return DocumentOutcome::RangeError;
    }

    run_.writer.beginDocument();
    writeDocumentPages(opened.document.get(), range);
    copyNavigationImages();
    if (convertPages(opened.document.get(), range) == DocumentOutcome::Stopped) return DocumentOutcome::Stopped;
    if (html::isSingleDocument(run_.options.page)) removePageFiles();
    return DocumentOutcome::Converted;
}

void DocumentConverter::writeDocumentPages(engine::PdfDocHandle* document, const PageRange& range) {
    writeFrameSetPage(outputFolder_, title_, range.start, range.end, run_.options);
    writePageIndexPage(outputFolder_, title_, range.start, range.end, run_.options);
    writeNavigationPage(outputFolder_, title_, range.start, range.end, run_.options);
    writeBookmarkPage(document, outputFolder_, title_, range.start, range.end, run_.options);
}

void DocumentConverter::copyNavigationImages() {
    platform::copyFolderFiles(platform::programFolder() + "images/", outputFolder_ + "images/");
}

DocumentOutcome DocumentConverter::convertPages(engine::PdfDocHandle* document, const PageRange& range) {
    for (int page = range.start; page <= range.end; ++page) {
        if (run_.stopRequested.load()) return DocumentOutcome::Stopped;
        reportProgress(page, range);
        convertOnePage(document, page, range);
    }
    return DocumentOutcome::Converted;
}

void DocumentConverter::reportProgress(int page, const PageRange& range) {
    run_.reporter.progress(ProgressBar::Total, totalBarPosition(fileIndex_, fileCount_),
                           totalBarCaption(fileIndex_, fileCount_));
    run_.reporter.progress(ProgressBar::Current, currentBarPosition(page, range), currentBarCaption(page, range));
}

void DocumentConverter::convertOnePage(engine::PdfDocHandle* document, int page, const PageRange& range) {
    OwnedPage content(engine::extractPage(document, page));
    if (!content) {
        run_.reporter.pageSkipped(pdfPath_, page);
        return;
    }
    OwnedLinks links(run_.options.writeLinks ? engine::getPageLinks(document, page) : nullptr);
    convertPage(run_.writer, range.start, content.get(), links.get(), outputFolder_ + title_ + ".htm", run_.options.page);
}

void DocumentConverter::removePageFiles() {
    platform::trashOrDelete(platform::filesMatching(outputFolder_, "pg_", ".htm"));
}

}  // namespace folivex::job
