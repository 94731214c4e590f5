#include "engine/Document.h"

#include "engine/CaptureDevice.h"
#include "engine/HeaderVersion.h"
#include "engine/PageDisplay.h"
#include "engine/DestinationPages.h"
#include "engine/FileBytes.h"
#include "engine/PageWatch.h"
#include "platform/ProcessState.h"

#include <poppler/ErrorCodes.h>
#include <poppler/GlobalParams.h>
#include <poppler/PDFDoc.h>
#include <poppler/Page.h>
#include <poppler/Stream.h>
#include <poppler/XRef.h>
#include <poppler/goo/GooString.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <optional>

namespace folivex::engine {

using platform::fail;
using platform::FailureKind;

namespace {

std::optional<GooString> passwordOrNone(const std::string& password) {
    if (password.empty()) return std::nullopt;
    return GooString(password);
}

// Image masks in JPEG form are dumped into the process's private folder,
// each document under a number of its own so that two documents of one
// process never share a name. Empty (no dumps) when that folder is missing.
std::string maskDumpPrefix() {
    static std::atomic<unsigned> documents{0};
    std::string folder = platform::ProcessState::tempFolder();
    if (folder.empty()) return {};
    return folder + "mask" + std::to_string(++documents);
}

platform::Failure openFailure(const PDFDoc& document, const std::string& path) {
    switch (document.getErrorCode()) {
    case errOpenFile: return fail(FailureKind::CannotRead, path + " cannot be read");
    case errEncrypted:
        return fail(FailureKind::NeedsPassword, path + " is encrypted and the password is missing or wrong");
    default: return fail(FailureKind::NotPdf, path + " is not a PDF file or is damaged beyond repair");
    }
}

}  // namespace

struct Document::State {
    std::string path;
    // The file in memory; null when it is read from disk.
    std::shared_ptr<const FileBytes> bytes;
    Passwords passwords;
    int32_t resolution = 0;
    float pdfVersion = 0;
    std::unique_ptr<PDFDoc> document;
    // A second reading of the file for the pages' annotations when their
    // link targets are looked up, opened when first needed. The library
    // keeps only a few parsed object streams per reading, and a page's
    // content, its annotations and their destinations each sit in different
    // ones: read together they pushed each other out on every page.
    std::unique_ptr<PDFDoc> annotationDocument;
    bool annotationDocumentTried = false;
    // Shared by all readings of the file (reopener), on any thread.
    std::shared_ptr<DestinationPages> destinationPages = std::make_shared<DestinationPages>();
    std::unique_ptr<CaptureDevice> device;  // refers to the documents: declared after them, destroyed before them

    // A new reading of the file by the library.
    std::unique_ptr<PDFDoc> newReading() const;
    // The second reading, or the first when the file cannot be read again
    // as the same document.
    PDFDoc& annotations();
};

std::unique_ptr<PDFDoc> Document::State::newReading() const {
    if (!bytes)
        return std::make_unique<PDFDoc>(std::make_unique<GooString>(path), passwordOrNone(passwords.owner),
                                        passwordOrNone(passwords.user));
    std::string_view view = bytes->view();
    // The stream does not own the bytes; the state keeps them alive.
    auto* stream = new MemStream(view.data(), 0, Goffset(view.size()), Object(objNull));
    return std::make_unique<PDFDoc>(stream, passwordOrNone(passwords.owner), passwordOrNone(passwords.user));
}

PDFDoc& Document::State::annotations() {
    if (!annotationDocumentTried) {
        annotationDocumentTried = true;
        std::unique_ptr<PDFDoc> again = newReading();
        if (again->isOk() && again->getNumPages() == document->getNumPages()) annotationDocument = std::move(again);
    }
    return annotationDocument ? *annotationDocument : *document;
}

platform::Result<Document> Document::open(const std::string& path, const Passwords& passwords, int32_t resolution,
                                          FileReading reading) {
    if (path.empty()) return fail(FailureKind::BadInput, "no PDF file was named");
    if (resolution < 1 || resolution > MaxResolution)
        return fail(FailureKind::BadInput, "the resolution " + std::to_string(resolution) + " is outside 1 to " +
                                               std::to_string(MaxResolution) + " pixels per inch");
    if (!globalParams) return fail(FailureKind::CannotRead, "the PDF library is not set up");

    auto state = std::make_unique<State>();
    state->path = path;
    state->passwords = passwords;
    state->resolution = resolution;
    // A file that cannot be read whole is streamed, which reports why.
    if (reading == FileReading::Whole) state->bytes = FileBytes::read(path, WholeFileLimit);
    return start(std::move(state));
}

platform::Result<Document> Document::start(std::unique_ptr<State> state) {
    const std::string& path = state->path;
    state->document = state->newReading();
    if (!state->document->isOk()) return openFailure(*state->document, path);
    // The library reports a document as open when only its page tree is
    // broken; without a page there is nothing to convert.
    if (state->document->getNumPages() < 1)
        return fail(FailureKind::NoPages, path + " holds no pages: the PDF is damaged or empty");

    state->pdfVersion = state->bytes ? headerVersionOf(state->bytes->view()) : readHeaderVersion(path);
    state->device = std::make_unique<CaptureDevice>(maskDumpPrefix());
    state->device->startDocument(state->document.get());
    return Document(std::move(state));
}

struct Document::Reopener::Shared {
    std::string path;
    std::shared_ptr<const FileBytes> bytes;
    Passwords passwords;
    int32_t resolution = 0;
    std::shared_ptr<DestinationPages> destinationPages;
    TextCapture::Shares capture;
    bool collectLinks = true;
};

Document::Reopener::Reopener(std::shared_ptr<const Shared> shared) : shared_(std::move(shared)) {}

Document::Reopener Document::reopener() const {
    auto shared = std::make_shared<Reopener::Shared>();
    shared->path = state_->path;
    shared->bytes = state_->bytes;
    shared->passwords = state_->passwords;
    shared->resolution = state_->resolution;
    shared->destinationPages = state_->destinationPages;
    shared->capture = state_->device->textCapture().shares();
    shared->collectLinks = state_->device->collectsLinks();
    return Reopener(std::move(shared));
}

platform::Result<Document> Document::Reopener::open() const {
    auto state = std::make_unique<State>();
    state->path = shared_->path;
    state->bytes = shared_->bytes;
    state->passwords = shared_->passwords;
    state->resolution = shared_->resolution;
    state->destinationPages = shared_->destinationPages;
    platform::Result<Document> again = start(std::move(state));
    if (!again) return again;
    again->state_->device->textCapture().share(shared_->capture);
    again->state_->device->collectLinks(shared_->collectLinks);
    return again;
}

MarkedContentStack Document::openSequences() const { return state_->device->textCapture().openSequences(); }

void Document::setOpenSequences(MarkedContentStack open) {
    state_->device->textCapture().setOpenSequences(std::move(open));
}

Document::Document(std::unique_ptr<State> state) : state_(std::move(state)) {}
Document::Document(Document&&) noexcept = default;
Document& Document::operator=(Document&&) noexcept = default;
Document::~Document() = default;

int32_t Document::pageCount() const { return state_->document->getNumPages(); }

float Document::pdfVersion() const { return state_->pdfVersion; }

platform::Result<ExtractedPage> Document::extract(int32_t page, const PageBudget& budget) {
    int32_t count = pageCount();
    if (page < 1 || page > count)
        return fail(FailureKind::BadPage, "there is no page " + std::to_string(page) + " in " + state_->path +
                                              " (it has " + std::to_string(count) + ")");
    Page* pdfPage = state_->document->getPage(page);
    if (pdfPage == nullptr)
        return fail(FailureKind::BadPage, "page " + std::to_string(page) + " of " + state_->path + " cannot be read");

    ExtractedPage extracted;
    PageContent& content = extracted.content;
    content.resolution = state_->resolution;
    CaptureDevice& device = *state_->device;
    device.clearLinks();
    int32_t skippedBefore = device.skippedOperations();
    PageWatch watch(budget);
    // Without link targets to look up, the page's own reading serves: its
    // annotations alone do not push its fonts out of the library's cache.
    PDFDoc& annotations = device.collectsLinks() ? state_->annotations() : *state_->document;
    Page* annotationPage = annotations.getPage(page);
    if (annotationPage == nullptr) annotationPage = pdfPage;
    device.setLinkDocument(annotationPage == pdfPage ? state_->document.get() : &annotations,
                           state_->destinationPages.get());
    device.setPage(&content, &watch);
    displayPage(*pdfPage, *annotationPage, device, double(state_->resolution));
    device.setPage(nullptr);
    if (watch.abandon() != PageAbandon::None) return fail(FailureKind::OverBudget, watch.reason(page));

    content.width = device.pageWidth();
    content.height = device.pageHeight();
    content.pageNumber = page;
    content.pageCount = count;
    content.pdfVersion = state_->pdfVersion;
    extracted.links = device.links();
    extracted.skippedOperations = device.skippedOperations() - skippedBefore;
    return extracted;
}

PixelPoint Document::pageSize(int32_t page) const {
    if (page < 1 || page > pageCount()) return {};
    Page* pdfPage = state_->document->getPage(page);
    if (pdfPage == nullptr) return {};
    double scale = state_->resolution / 72.0;
    auto pixels = [scale](double points) {
        double value = std::abs(points) * scale;
        return std::isfinite(value) ? int32_t(std::min(value, double(1 << 24)) + 0.5) : 0;
    };
    int32_t width = pixels(pdfPage->getCropWidth());
    int32_t height = pixels(pdfPage->getCropHeight());
    if (pdfPage->getRotate() % 180 != 0) std::swap(width, height);
    return {width, height};
}

DocumentFacts Document::facts() const {
    PDFDoc& document = *state_->document;
    DocumentFacts facts;
    facts.pdfVersion = state_->pdfVersion;
    facts.pageCount = pageCount();
    if (Page* first = document.getPage(1)) {
        const PDFRectangle* box = first->getCropBox();
        facts.firstPageWidth = box->x2 - box->x1;
        facts.firstPageHeight = box->y2 - box->y1;
    }
    constexpr bool ignoreOwnerPassword = true;
    facts.mayPrint = document.okToPrint(ignoreOwnerPassword);
    facts.mayChange = document.okToChange(ignoreOwnerPassword);
    facts.mayCopy = document.okToCopy(ignoreOwnerPassword);
    facts.mayAddNotes = document.okToAddNotes(ignoreOwnerPassword);
    return facts;
}

std::string Document::language() const {
    XRef* xref = state_->document->getXRef();
    if (xref == nullptr) return {};
    Object catalog = xref->getCatalog();
    if (!catalog.isDict()) return {};
    Object lang = catalog.dictLookup("Lang");
    if (!lang.isString()) return {};
    const std::string& bytes = lang.getString()->toStr();
    if (bytes.size() < 2 || bytes[0] != '\xFE' || bytes[1] != '\xFF') return bytes;
    std::string ascii;
    for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
        if (bytes[i] != 0 || static_cast<unsigned char>(bytes[i + 1]) > 0x7F) return {};
        ascii += bytes[i + 1];
    }
    return ascii;
}

// Read before the pages, from the pages' own reading: the page list it
// reads for the outline's destinations is then read once.
std::vector<OutlineEntry> Document::outline() const {
    return readOutline(state_->document.get(), state_->destinationPages.get());
}

void Document::useEmbeddedFonts(bool on) { state_->device->useEmbeddedFonts(on); }

void Document::collectLinks(bool on) { state_->device->collectLinks(on); }

const EmbeddedFonts& Document::embeddedFonts() const { return state_->device->embeddedFonts(); }

}  // namespace folivex::engine
