/*
 * Opens a single PDF behind a tagged handle and hands out heap objects holding what its pages
 * contain. openDocument builds the library document and the capture device; extractPage points
 * that device at a fresh PageContent while the page is displayed, and getPageLinks then reads the
 * links the same device gathered. Pages and link lists belong to the caller and go back through
 * freePage and freeLinks.
 */
#include "engine/Engine.h"

#include "engine/CaptureDevice.h"
#include "engine/HeaderVersion.h"
#include "engine/OutlineExport.h"
#include "engine/PageDisplay.h"

#include <poppler/GlobalParams.h>
#include <poppler/PDFDoc.h>
#include <poppler/goo/GooString.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

namespace folivex::engine {

namespace {

constexpr uint32_t HandleTag = 0x3FA66666;
constexpr char EngineVersion[] = "20020108";
constexpr int32_t MaxResolution = 7200;

// The one document the engine may have open; the page callbacks and the
// text capture keep per-process state, so a second open is refused.
PdfDocHandle* openHandle = nullptr;

// Null and empty both become nullopt, so the library is told that there is no password rather than
// given an empty one.
std::optional<GooString> passwordOrNone(const char* password) {
    if (password == nullptr || *password == '\0') return std::nullopt;
    return GooString(password);
}

// TMPDIR "/var/tmp" gives "/var/tmp/folivex-mask"; unset or empty, it gives "/tmp/folivex-mask".
// The fallback also keeps folder non-empty, which back() needs.
std::string maskDumpPrefix() {
    const char* tmp = std::getenv("TMPDIR");
    std::string folder = tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
    if (folder.back() != '/') folder += '/';
    return folder + "folivex-mask";
}

}  // namespace

struct PdfDocHandle {
    uint32_t tag = HandleTag;
    char engineVersion[16] = {};
    std::string fileName;
    std::optional<GooString> ownerPassword;
    std::optional<GooString> userPassword;
    int32_t resolution = 0;
    float pdfVersion = 0;
    // The page whose links the device holds now; getPageLinks compares its argument with it.
    int32_t lastDisplayedPage = -1;
    std::unique_ptr<PDFDoc> document;
    // Declared after the document, whose raw pointer startDocument gives it, so that it is
    // destroyed first.
    std::unique_ptr<CaptureDevice> device;
};

namespace {

bool isValid(const PdfDocHandle* handle) { return handle != nullptr && handle->tag == HandleTag; }

}  // namespace

PdfDocHandle* openDocument(const char* fileName, const char* ownerPassword, const char* userPassword,
                           int32_t resolution) {
    if (fileName == nullptr || *fileName == '\0') return nullptr;
    if (resolution < 1 || resolution > MaxResolution) return nullptr;
    if (openHandle != nullptr || !globalParams) return nullptr;

    auto handle = std::make_unique<PdfDocHandle>();
    // One byte is left out of the copy: the zeroed array then ends in a terminator whatever the
    // length of the version text.
    std::strncpy(handle->engineVersion, EngineVersion, sizeof handle->engineVersion - 1);
    handle->fileName = fileName;
    handle->resolution = resolution;
    handle->ownerPassword = passwordOrNone(ownerPassword);
    handle->userPassword = passwordOrNone(userPassword);
    handle->document = std::make_unique<PDFDoc>(std::make_unique<GooString>(fileName), handle->ownerPassword,
                                                handle->userPassword);
    // A document whose page tree yields no page cannot be converted; the
    // library reports it as open when only the page tree is broken.
    if (!handle->document->isOk() || handle->document->getNumPages() < 1) return nullptr;

    handle->pdfVersion = readHeaderVersion(handle->fileName);
    handle->device = std::make_unique<CaptureDevice>(maskDumpPrefix());
    handle->device->startDocument(handle->document.get());
    // Set only after the last check: an earlier return frees the half-built handle and leaves the
    // slot empty for another open.
    openHandle = handle.get();
    return handle.release();
}

int32_t getPageCount(PdfDocHandle* handle) {
    if (!isValid(handle)) return -1;
    return handle->document->getNumPages();
}

int32_t getOutlineFile(PdfDocHandle* handle, char* buffer, int32_t size) {
    if (!isValid(handle) || buffer == nullptr || size <= 0) return 0;
    return exportOutline(handle->document.get(), buffer, size) == 1 ? 1 : 0;
}

PageContent* extractPage(PdfDocHandle* handle, int32_t page) {
    if (!isValid(handle)) return nullptr;
    int32_t pageCount = handle->document->getNumPages();
    if (page < 1 || page > pageCount) return nullptr;
    Page* pdfPage = handle->document->getPage(page);
    if (pdfPage == nullptr) return nullptr;

    auto content = std::make_unique<PageContent>();
    content->resolution = handle->resolution;
    CaptureDevice& device = *handle->device;
    // Links stay in the device, not in the content, so those of the page before must go first.
    device.clearLinks();
    device.setPage(content.get());
    displayPage(*pdfPage, device, double(handle->resolution));
    // The caller owns the content from here on and may free it at any time, so the device must let
    // go of it.
    device.setPage(nullptr);
    handle->lastDisplayedPage = page;

    content->width = device.pageWidth();
    content->height = device.pageHeight();
    content->pageNumber = page;
    content->pageCount = pageCount;
    content->pdfVersion = handle->pdfVersion;
    return content.release();
}

void freePage(PageContent* page) { delete page; }

LinkList* getPageLinks(PdfDocHandle* handle, int32_t page) {
    if (!isValid(handle) || page != handle->lastDisplayedPage) return nullptr;
    // A list of the caller's own, which the next extractPage does not clear.
    return new LinkList(handle->device->links());
}

void freeLinks(LinkList* links) { delete links; }

void closeDocument(PdfDocHandle* handle) {
    if (!isValid(handle)) return;
    handle->tag = 0;
    // The device goes before the document it was started on, as in the handle's own destruction
    // order.
    handle->device.reset();
    handle->document.reset();
    if (openHandle == handle) openHandle = nullptr;
    delete handle;
}

}  // namespace folivex::engine
