// The engine's document: the only door through which the rest of the
// program reads a PDF. Open it, ask its page count, extract pages one at a
// time as records, and read its outline. Several documents may be open at
// once; each keeps its own capture state. One document is used by one
// thread at a time. The process must hold a platform::ProcessState (the PDF
// library's global state) while documents are open.
#pragma once

#include "engine/EmbeddedFonts.h"
#include "engine/MarkedContentStack.h"
#include "engine/OutlineExport.h"
#include "engine/PageBudget.h"
#include "engine/PageContent.h"
#include "platform/Result.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace folivex::engine {

// Owner and user password; empty means none.
struct Passwords {
    std::string owner;
    std::string user;
};

// One extracted page: its records, its link areas in the order the page's
// link annotations come, and the drawing operations the engine had to
// leave out because the file gave unusable numbers.
struct ExtractedPage {
    PageContent content;
    LinkList links;
    int32_t skippedOperations = 0;
};

// What a short summary of the document shows, read without any page content.
struct DocumentFacts {
    float pdfVersion = 0;  // from the "%PDF-" header, 0 without one
    int32_t pageCount = 0;
    // Page 1's crop box (its media box when it sets none) in points, its
    // rotation not applied.
    double firstPageWidth = 0;
    double firstPageHeight = 0;
    // What the document allows, the owner password not taken into account
    // (a document without encryption allows everything).
    bool mayPrint = true;
    bool mayChange = true;
    bool mayCopy = true;
    bool mayAddNotes = true;
};

// How a document's file is read. Whole reads it into memory once (files
// up to WholeFileLimit bytes; larger ones are streamed) and shares those
// bytes with the documents its reopener() opens: the way to read a file whose
// every page is wanted. Streamed reads from disk what is needed, the way
// to take a quick look at a file.
enum class FileReading { Streamed, Whole };

class Document {
public:
    static constexpr int32_t MaxResolution = 7200;
    static constexpr size_t WholeFileLimit = size_t(64) << 20;

    // Opens `path` at `resolution` pixels per inch (1 to MaxResolution). The
    // failure says why, in one attempt: CannotRead (missing, unreadable),
    // NotPdf (not a PDF, or damaged beyond repair), NeedsPassword (the
    // passwords given do not open it), NoPages (its page tree yields no
    // page), BadInput (no path, resolution out of range).
    static platform::Result<Document> open(const std::string& path, const Passwords& passwords, int32_t resolution,
                                           FileReading reading = FileReading::Streamed);

    // Opens further documents of the same file, for other threads, on any
    // thread and at any time. Taken from a document on its own thread, it
    // keeps what they share with it.
    class Reopener {
    public:
        // Another document of the file, opened with the same passwords and
        // resolution; it starts with no open sequences and shares the first
        // document's file bytes, embedded fonts, link setting and
        // page-number index.
        platform::Result<Document> open() const;
        struct Shared;

    private:
        friend class Document;
        explicit Reopener(std::shared_ptr<const Shared> shared);
        std::shared_ptr<const Shared> shared_;
    };
    Reopener reopener() const;

    Document(Document&&) noexcept;
    Document& operator=(Document&&) noexcept;
    ~Document();

    int32_t pageCount() const;
    // The number after "%PDF-" in the file's header, 0 without one.
    float pdfVersion() const;
    // Page `page` (1 to pageCount()); BadPage for any other number or a
    // page the library cannot give; OverBudget (its message saying why)
    // when the page needs more than `budget` allows or it runs past the
    // stop grace after a stop request: its records are then dropped.
    platform::Result<ExtractedPage> extract(int32_t page, const PageBudget& budget = {});
    // The size page `page` is displayed at, in pixels, its rotation applied;
    // zero for a page that does not exist.
    PixelPoint pageSize(int32_t page) const;
    DocumentFacts facts() const;
    // The catalog's /Lang as text (a UTF-16 string with ASCII characters
    // only is given as those characters); empty when there is none.
    std::string language() const;
    // The marked-content sequences the pages extracted so far left open,
    // which the next page inherits. Set them to extract a page as if this
    // document had extracted the pages before it.
    MarkedContentStack openSequences() const;
    void setOpenSequences(MarkedContentStack open);
    // The outline items in document order (an item, its children, then its
    // next sibling); empty when the document has no outline or its /Count
    // is not positive.
    std::vector<OutlineEntry> outline() const;
    // Whether the text records name the glyphs of the embedded font
    // programs (TextRun::glyph, TextRun::generic); off unless asked for.
    void useEmbeddedFonts(bool on);
    // Whether extract() gives the pages' link areas (ExtractedPage::links):
    // on unless turned off; finding where links lead costs time.
    void collectLinks(bool on);
    // The embedded font programs the pages extracted so far used.
    const EmbeddedFonts& embeddedFonts() const;

    struct State;

private:
    explicit Document(std::unique_ptr<State> state);
    // Opens the library's reading of a filled-in state.
    static platform::Result<Document> start(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace folivex::engine
