/*
 * Opens a PDF with Poppler and displays its pages one after another on a device that passes text
 * callbacks on to a TextCapture. Each page gets its own PageContent, which the device points to
 * while that page is displayed, whereas one capture serves the whole document, so its state
 * carries over from page to page. Small helpers then pick the text runs out of a page and turn
 * them into UTF-8 for comparing.
 */
#include "support/TextCaptureHarness.h"

#include "engine/TextCapture.h"
#include "platform/AppFolders.h"
#include "platform/Utf8.h"
#include "support/LibraryEnvironment.h"  // the library's global state, for every program using this harness

#include <poppler/OutputDev.h>
#include <poppler/PDFDoc.h>
#include <poppler/goo/GooString.h>

namespace folivex::testing {

namespace {

class TextOnlyDevice : public OutputDev {
public:
    // Not owned. It must point to the current page's content before displayPage, since drawChar
    // hands it on with each character.
    engine::PageContent* page = nullptr;
    engine::TextCapture capture;

    // Device coordinates start at the top left, with y growing downwards.
    bool upsideDown() override { return true; }
    // Makes Poppler deliver text character by character through drawChar instead of as whole
    // strings.
    bool useDrawChar() override { return true; }
    // Type 3 glyphs then arrive in drawChar like other characters, and their drawing procedures
    // are not run.
    bool interpretType3Chars() override { return false; }
    // Lets Poppler leave out work that serves only graphics other than text.
    bool needNonText() override { return false; }
    void startPage(int, GfxState*, XRef*) override { capture.startPage(); }
    void updateFont(GfxState* state) override { capture.updateFont(state); }
    void drawChar(GfxState* state, double x, double y, double dx, double dy, double originX, double originY,
                  CharCode code, int, const Unicode* u, int uLen) override {
        capture.drawChar(page, state, x, y, dx, dy, originX, originY, code, u, uLen);
    }
    void beginMarkedContent(const char* name, Dict* properties) override {
        capture.beginMarkedContent(name, properties);
    }
    void endMarkedContent(GfxState*) override { capture.endMarkedContent(); }
};

}  // namespace

void preparePoppler() { platform::overrideExecutableFolder(FOLIVEX_BINARY_DIR); }

std::unique_ptr<PDFDoc> openPdf(const std::string& path, const std::string& userPassword) {
    preparePoppler();
    std::optional<GooString> user;
    // An empty password is passed as no password at all, not as an empty one.
    if (!userPassword.empty()) user = GooString(userPassword);
    auto document = std::make_unique<PDFDoc>(std::make_unique<GooString>(path), std::optional<GooString>(), user);
    // A damaged file or a wrong password gives null, and the half-opened document is freed here.
    return document->isOk() ? std::move(document) : nullptr;
}

std::vector<std::unique_ptr<engine::PageContent>> captureTextPages(const std::string& path, int resolution,
                                                                   const std::string& userPassword,
                                                                   engine::TextCaptureState* finalState) {
    std::vector<std::unique_ptr<engine::PageContent>> pages;
    std::unique_ptr<PDFDoc> document = openPdf(path, userPassword);
    if (!document) return pages;
    TextOnlyDevice device;
    // Comes once, before the first page, because the capture is shared by all pages of the
    // document.
    device.capture.startDocument(document->getXRef());
    for (int number = 1; number <= document->getNumPages(); ++number) {
        auto page = std::make_unique<engine::PageContent>();
        page->pageNumber = number;
        device.page = page.get();
        // The arguments after the resolutions mean: no extra rotation, the crop box rather than
        // the media box, cropping on, and not for printing.
        document->displayPage(&device, number, resolution, resolution, 0, false, true, false);
        pages.push_back(std::move(page));
    }
    if (finalState) *finalState = device.capture.state();
    return pages;
}

// The pointers lead into `page.elements`, so they hold only while the page lives and its elements
// are not changed. The order is that of the elements.
std::vector<const engine::TextRun*> textRuns(const engine::PageContent& page) {
    std::vector<const engine::TextRun*> runs;
    for (const engine::PageElement& element : page.elements) {
        if (const auto* run = std::get_if<engine::TextRun>(&element)) runs.push_back(run);
    }
    return runs;
}

std::string runUtf8(const engine::TextRun& run) { return platform::utf16ToUtf8(run.text); }

}  // namespace folivex::testing
