// Writes one extracted page as HTML: positioned text in ftN classes over
// the page's background image, with the links laid over both.
#pragma once

#include "engine/EmbeddedFonts.h"
#include "engine/PageContent.h"
#include "html/PageOptions.h"
#include "platform/Result.h"

#include <memory>
#include <string>

namespace folivex::html {

// Whether a page's files are written, or the page only taken into what the
// pages after it depend on (its style classes, its glyphs, its place in
// the single document), as for a page written before by another process.
enum class PageWrite { ToDisk, StateOnly };

class PageHtmlWriter {
public:
    PageHtmlWriter();
    ~PageHtmlWriter();
    PageHtmlWriter(const PageHtmlWriter&) = delete;
    PageHtmlWriter& operator=(const PageHtmlWriter&) = delete;

    // Called before the first page of every document: what a document's
    // pages are written as never depends on the documents before it.
    void beginDocument();
    // Writes the page's text runs to pagePath (or appends them to index.htm
    // in single-document mode); the page is left as it is. links may be null. When the
    // file cannot be written, nothing of the page is left and the failure's
    // message is "Create file error [" + path + "]! " and the reason.
    // StateOnly writes nothing and succeeds.
    platform::Status writePageHtml(const engine::PageContent& page, const engine::LinkList* links,
                                   const std::string& pagePath, const std::string& imageFile,
                                   const PageOptions& options, int firstPage, PageWrite write = PageWrite::ToDisk);

    // Writes the web fonts of the glyphs the document's pages written so far
    // use, their stylesheet and the record of their glyph plan into
    // `outputFolder` + "fonts/" (see DocumentFonts). Called once at the end
    // of every document converted with its own fonts, also after a stop:
    // then the fonts an earlier conversion left are kept when they already
    // draw every glyph of this one's pages (see GlyphPlanRecord). The fonts
    // are built on up to `threads` threads. Fails when a file could not be
    // written (the record is then not written).
    enum class DocumentEnd { Complete, Stopped };
    platform::Status writeDocumentFonts(const std::string& outputFolder, const engine::EmbeddedFonts& fonts,
                                        int threads = 1, DocumentEnd end = DocumentEnd::Complete);

    // The implementation keeps its style table, single-document offset and
    // the document's glyph plan here.
    struct State;

private:
    std::unique_ptr<State> state_;
};

}  // namespace folivex::html
