// PDF bytes -> open -> the document-level pages -> every page (up to a few)
// extracted under a small budget and written as page HTML with a PNG
// background and its links, at a small resolution, into a scratch folder.
// Every page file written must be whole.
#include "FuzzCheck.h"

#include "engine/Document.h"
#include "html/PageHtmlWriter.h"
#include "job/ConvertOptions.h"
#include "job/DocumentConverter.h"
#include "job/DocumentPages.h"
#include "platform/ProcessState.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

using namespace folivex;

constexpr int MostPages = 4;
constexpr int32_t Resolution = 18;

struct Scratch {
    platform::ProcessState state;
    std::string folder = platform::ProcessState::tempFolder() + "out/";
    std::string pdfPath = platform::ProcessState::tempFolder() + "input.pdf";
    html::PageHtmlWriter writer;
    job::ConvertOptions options;

    Scratch() {
        std::filesystem::create_directories(folder);
        options.writeLinks = true;
        options.page.frameStructure = job::FrameStructure::FramesWithBookmarks;
        options.page.outputMode = job::OutputMode::DocumentsByPages;
        options.page.writeImages = true;
        options.page.imagesFormat = job::ImagesFormat::Png;
    }
};

Scratch& scratch() {
    static Scratch* made = new Scratch;  // lives as long as the process
    return *made;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void convertPages(Scratch& s, engine::Document& document) {
    int last = std::min(document.pageCount(), MostPages);
    s.writer.beginDocument();
    // The pages' text is what is exercised here; a full scratch disk is no finding.
    static_cast<void>(job::writeFrameSetPage(s.folder, "fuzz", 1, last, s.options));
    static_cast<void>(job::writePageIndexPage(s.folder, "fuzz", 1, last, s.options));
    static_cast<void>(job::writeNavigationPage(s.folder, "fuzz", 1, last, s.options));
    static_cast<void>(job::writeBookmarkPage(document.outline(), s.folder, "fuzz", 1, last, s.options));
    engine::PageBudget budget;
    budget.timeLimit = std::chrono::seconds(2);
    budget.memoryLimit = size_t(64) << 20;
    for (int page = 1; page <= last; ++page) {
        platform::Result<engine::ExtractedPage> extracted = document.extract(page, budget);
        if (!extracted) continue;
        std::string pagePath = s.folder + "pg_0001.htm";
        std::filesystem::remove(pagePath);
        html::PageFiles files = job::convertPage(s.writer, page, extracted->content, &extracted->links,
                                                 s.folder + "fuzz.htm", s.options.page);
        if (files.html.ok()) FUZZ_CHECK(readFile(pagePath).ends_with("</html>"));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Scratch& s = scratch();
    {
        std::ofstream out(s.pdfPath, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    // Inputs of an odd length are painted at twice the pixels.
    s.options.page.backgroundResolution =
        size % 2 ? job::BackgroundResolution::Double : job::BackgroundResolution::Single;
    platform::Result<engine::Document> opened = engine::Document::open(s.pdfPath, {}, Resolution);
    if (opened) convertPages(s, opened.value());
    return 0;
}
