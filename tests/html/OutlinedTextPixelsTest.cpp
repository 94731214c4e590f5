// The background's outlined and turned text against the PDF library's own
// renderer (pdftoppm): the same glyph shapes in the same places, at the
// page's own size and at twice it.
#include "engine/EngineFixture.h"
#include "html/BackgroundPainter.h"
#include "support/EmbeddedFontPdf.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

using namespace folivex;
using namespace folivex::testing;

namespace {

struct GreyImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    bool ink(int x, int y) const { return pixels[size_t(y) * width + x] < 128; }
};

// A binary PGM as pdftoppm -gray writes it.
std::optional<GreyImage> readPgm(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maximum = 0;
    GreyImage image;
    if (!(in >> magic >> image.width >> image.height >> maximum) || magic != "P5" || maximum != 255)
        return std::nullopt;
    in.get();
    image.pixels.resize(size_t(image.width) * image.height);
    if (!in.read(reinterpret_cast<char*>(image.pixels.data()), std::streamsize(image.pixels.size())))
        return std::nullopt;
    return image;
}

std::optional<GreyImage> renderedByPoppler(const std::string& pdf, int dpi = 72) {
    std::string stem = pdf + "-ref";
    std::string command =
        "pdftoppm -r " + std::to_string(dpi) + " -gray -singlefile '" + pdf + "' '" + stem + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0) return std::nullopt;
    return readPgm(stem + ".pgm");
}

struct Agreement {
    int referenceInk = 0;
    int differing = 0;  // ink in one picture and not within a pixel of ink in the other
};

bool inkNear(const GreyImage& image, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            int nx = x + dx, ny = y + dy;
            if (nx >= 0 && ny >= 0 && nx < image.width && ny < image.height && image.ink(nx, ny)) return true;
        }
    return false;
}

Agreement compare(const html::PageRaster& ours, const GreyImage& reference) {
    GreyImage mine{reference.width, reference.height, std::vector<uint8_t>(reference.pixels.size(), 255)};
    for (int y = 0; y < std::min(reference.height, ours.height()); ++y)
        for (int x = 0; x < std::min(reference.width, ours.width()); ++x) {
            uint32_t p = ours.pixel(x, y);
            mine.pixels[size_t(y) * mine.width + x] = uint8_t(((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF)) / 3);
        }
    Agreement agreement;
    for (int y = 0; y < reference.height; ++y)
        for (int x = 0; x < reference.width; ++x) {
            agreement.referenceInk += reference.ink(x, y);
            if ((reference.ink(x, y) && !inkNear(mine, x, y)) || (mine.ink(x, y) && !inkNear(reference, x, y)))
                ++agreement.differing;
        }
    return agreement;
}

}  // namespace

TEST(OutlinedTextPixelsTest, BackgroundTextLiesOnThePdfRenderersInk) {
    struct Case {
        const char* name;
        EmbeddedKind kind;
        std::string content;
    };
    const Case cases[] = {
        {"TurnedType1", EmbeddedKind::Type1, "BT /F1 72 Tf 0 1 -1 0 300 150 Tm (Hello) Tj ET"},
        {"SlantedTrueType", EmbeddedKind::TrueType, "BT /F1 60 Tf 0.7 0.7 -0.7 0.7 100 200 Tm (Hello) Tj ET"},
        {"OutlinedUpright", EmbeddedKind::TrueType, "3 w BT /F1 90 Tf 1 Tr 60 500 Td (Hello) Tj ET"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<EmbeddedFontPdf> fixture = embeddedFontPdf(c.kind, std::nullopt, {c.content, ""});
        if (!fixture) continue;  // the font package is not installed
        std::string path = writeFixture(fixture->pdf, std::string("OutlinedPixels") + c.name);
        std::optional<GreyImage> reference = renderedByPoppler(path);
        if (!reference) GTEST_SKIP() << "no pdftoppm";
        DocumentPtr document = openFixture(path);
        ASSERT_TRUE(document);
        PagePtr page = extractPage(*document, 1);
        ASSERT_TRUE(page);
        std::unique_ptr<html::PageRaster> raster = html::paintPageBackground(*page, 0xFFFFFF);
        ASSERT_TRUE(raster);
        Agreement agreement = compare(*raster, *reference);
        EXPECT_GT(agreement.referenceInk, 500);
        // Within a pixel of each other, but for a few edge pixels.
        EXPECT_LT(agreement.differing, agreement.referenceInk / 20)
            << agreement.differing << " of " << agreement.referenceInk;
    }
}

// At twice the page's pixels, rules, a filled shape and turned text lie on
// the renderer's ink at twice the resolution: the finer grid shows the
// glyphs' own shapes, not the page pixels' blocks.
TEST(OutlinedTextPixelsTest, AtTwiceTheScaleTheBackgroundLiesOnTheRenderersInkAtTwiceTheResolution) {
    const std::string content = "0 0 0 rg 40 700 400 4 re f 40 600 m 240 600 l 140 680 l f "
                                "4 w 300 560 m 300 740 l S "
                                "BT /F1 60 Tf 0 1 -1 0 420 560 Tm (Hello) Tj ET";
    std::optional<EmbeddedFontPdf> fixture = embeddedFontPdf(EmbeddedKind::TrueType, std::nullopt, {content, ""});
    if (!fixture) GTEST_SKIP() << "the font package is not installed";
    std::string path = writeFixture(fixture->pdf, "OutlinedPixelsTwice");
    std::optional<GreyImage> reference = renderedByPoppler(path, 144);
    if (!reference) GTEST_SKIP() << "no pdftoppm";
    DocumentPtr document = openFixture(path);
    ASSERT_TRUE(document);
    PagePtr page = extractPage(*document, 1);
    ASSERT_TRUE(page);
    std::unique_ptr<html::PageRaster> raster = html::paintPageBackground(*page, 0xFFFFFF, 2);
    ASSERT_TRUE(raster);
    EXPECT_EQ(raster->width(), 2 * page->width);
    Agreement agreement = compare(*raster, *reference);
    EXPECT_GT(agreement.referenceInk, 4000);
    EXPECT_LT(agreement.differing, agreement.referenceInk / 20)
        << agreement.differing << " of " << agreement.referenceInk;
}
