// A page of bitmap-font text (a Type 3 font whose glyphs are image masks,
// as dvips writes them) against the same text in a Type 1 font: writes
// both as PDFs of N pages, then extracts and paints every page as a
// conversion does, on one thread, and reports pages per second and the
// ratio of the two.
//
//   bench_type3_text OUT-FOLDER [--pages N] [--runs R]

#include "engine/Document.h"
#include "html/BackgroundPainter.h"
#include "platform/ProcessState.h"
#include "support/PdfBuilder.h"
#include "support/Type3FontPdf.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace folivex;

namespace {

constexpr int Letters = 26;
constexpr int LinesPerPage = 80;
constexpr int LettersPerLine = 75;

// Glyph n: a 12 x 16 image mask of a pattern of its own, as a bitmap font's
// glyph is.
std::string bitmapGlyph(int n) {
    std::string bits;
    for (int row = 0; row < 16; ++row) {
        bits += char(0x81 | ((n * 37 + row * 11) & 0x7E));
        bits += char(0xF0 & (0x10 << (row + n) % 4));
    }
    return "600 0 0 0 600 800 d1 q 480 0 0 640 60 0 cm BI /IM true /W 12 /H 16 /BPC 1 ID " + bits + " EI Q";
}

// Pseudo-text, other on every page: words of letters a to z, set apart by
// the offsets of TJ (the bitmap font has no space glyph, as dvips's have
// none).
std::string pageText(int page) {
    std::string content = "BT /F 6 Tf 40 750 Td ";
    unsigned seed = 12345u + unsigned(page);
    for (int line = 0; line < LinesPerPage; ++line) {
        std::string text = "(";
        for (int i = 0; i < LettersPerLine; ++i) {
            seed = seed * 1103515245u + 12345u;
            text += (seed >> 16) % 6 == 0 ? std::string(") -400 (") : std::string(1, char('a' + (seed >> 8) % Letters));
        }
        content += "[" + text + ")] TJ 0 -8 Td ";
    }
    return content + "ET";
}

void writeText(const std::string& path, const std::string& font, testing::PdfBuilder& pdf, int pages) {
    testing::PageSetup setup;
    setup.resources = "/Font << /F " + font + " >>";
    for (int page = 0; page < pages; ++page) pdf.addPage(pageText(page), setup);
    pdf.write(path);
}

void writeType3Text(const std::string& path, int pages) {
    testing::PdfBuilder pdf;
    std::vector<std::string> glyphs;
    for (int n = 0; n < Letters; ++n) glyphs.push_back(bitmapGlyph(n));
    writeText(path, testing::PdfBuilder::ref(testing::addType3Font(pdf, glyphs)), pdf, pages);
}

void writeType1Text(const std::string& path, int pages) {
    testing::PdfBuilder pdf;
    writeText(path, "<< /Type /Font /Subtype /Type1 /BaseFont /Times-Roman >>", pdf, pages);
}

// Pages per second of extracting and painting every page, the best of `runs`.
double pagesPerSecond(const std::string& path, int runs) {
    double best = 0;
    for (int run = 0; run < runs; ++run) {
        platform::Result<engine::Document> document = engine::Document::open(path, {}, 100);
        if (!document) return 0;
        const int pages = document->pageCount();
        auto start = std::chrono::steady_clock::now();
        for (int page = 1; page <= pages; ++page) {
            platform::Result<engine::ExtractedPage> extracted = document->extract(page);
            if (extracted) html::paintPageBackground(extracted->content, 0xFFFFFF);
        }
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        best = std::max(best, pages / seconds);
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT-FOLDER [--pages N] [--runs R]\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    int pages = 20;
    int runs = 3;
    for (int i = 2; i + 1 < argc; i += 2) {
        if (std::string(argv[i]) == "--pages") pages = std::max(1, std::atoi(argv[i + 1]));
        if (std::string(argv[i]) == "--runs") runs = std::max(1, std::atoi(argv[i + 1]));
    }
    platform::ProcessState processState;
    writeType3Text(folder + "/type3-text.pdf", pages);
    writeType1Text(folder + "/type1-text.pdf", pages);
    const double type3 = pagesPerSecond(folder + "/type3-text.pdf", runs);
    const double type1 = pagesPerSecond(folder + "/type1-text.pdf", runs);
    std::printf(
        "Type 3 bitmap text: %.1f pages/s\nType 1 text:        %.1f pages/s\nType 3 costs %.2fx a Type 1 page\n", type3,
        type1, type3 > 0 ? type1 / type3 : 0.0);
    return 0;
}
