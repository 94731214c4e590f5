// Painted images against the PDF library's own renderer (pdftoppm): turned,
// drawn smaller and larger, white over grey, stencil masks.
#include "engine/EngineFixture.h"
#include "html/BackgroundPainter.h"
#include "html/PopplerPixels.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

using namespace folivex;
using namespace folivex::testing;

namespace {

// How far the painted page lies from the reference: the share of pixels
// whose colour differs by more than a faint shade in some channel, and the
// mean difference over every channel of every pixel.
struct Difference {
    double differingShare = 0;
    double mean = 0;
};

constexpr int FaintShade = 40;

Difference differenceFrom(const html::PageRaster& ours, const RgbImage& reference) {
    const int width = std::min(reference.width, ours.width());
    const int height = std::min(reference.height, ours.height());
    int64_t differing = 0;
    double sum = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t pixel = ours.pixel(x, y);
            const int mine[] = {int(pixel >> 16 & 0xFF), int(pixel >> 8 & 0xFF), int(pixel & 0xFF)};
            int farthest = 0;
            for (int channel = 0; channel < 3; ++channel) {
                const int apart = std::abs(mine[channel] - reference.at(x, y)[channel]);
                farthest = std::max(farthest, apart);
                sum += apart;
            }
            differing += farthest > FaintShade;
        }
    }
    const double pixels = double(width) * height;
    return {double(differing) / pixels, sum / (3 * pixels)};
}

// width x height samples of `comps` components made by `sample(x, y, c)`.
template <typename Sample>
std::string samples(int width, int height, int comps, Sample sample) {
    std::string data;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < comps; ++c) data += char(sample(x, y, c));
    return data;
}

std::string rgbImage(int width, int height, const std::string& extra = "") {
    return "/Type /XObject /Subtype /Image /Width " + std::to_string(width) + " /Height " + std::to_string(height) +
           " /ColorSpace /DeviceRGB /BitsPerComponent 8" + extra;
}

// Colour blocks with soft gradients: pixels of every kind of neighbour.
const std::string Gradients = samples(40, 40, 3, [](int x, int y, int c) {
    return c == 0 ? x * 6 : c == 1 ? y * 6 : ((x / 8 + y / 8) % 2) * 200 + 20;
});

// Black and white at every other pixel: drawn at half its size it is grey.
const std::string Checkerboard = samples(200, 200, 1, [](int x, int y, int) { return (x + y) % 2 ? 0 : 255; });

// A stencil mask of 8 x 8 samples, a ring of paint (0 paints).
std::string ringMask() {
    std::string data;
    const unsigned char rows[] = {0xFF, 0xC3, 0x81, 0x99, 0x99, 0x81, 0xC3, 0xFF};
    for (unsigned char row : rows) data += char(row);
    return data;
}

struct Case {
    const char* name;
    std::string content;  // draws /Im1 on a 200 x 200 point page
    std::string imageDict;
    std::string imageData;
    // The share of pixels allowed to differ by more than a faint shade. The
    // renderer lays the pixels of an enlarged image half a page pixel
    // further on than their centres put them, and gives the extra page
    // pixels of a nearest-pixel enlargement out by its own count: edges
    // inside an enlarged image may lie a pixel apart.
    double mostDiffering;
};

}  // namespace

TEST(ImagePixelsTest, PaintedImagesMatchThePdfRenderer) {
    const std::string grey = "/Type /XObject /Subtype /Image /Width 200 /Height 200 /ColorSpace /DeviceGray "
                             "/BitsPerComponent 8";
    const std::string mask = "/Type /XObject /Subtype /Image /Width 8 /Height 8 /ImageMask true /BitsPerComponent 1";
    const Case cases[] = {
        {"turned by 30 degrees", "q 86.6 50 -50 86.6 80 20 cm /Im1 Do Q", rgbImage(40, 40), Gradients, 0.06},
        {"quarter turned and mirrored", "q 0 100 100 0 50 50 cm /Im1 Do Q", rgbImage(40, 40), Gradients, 0.05},
        {"scan drawn at half its size", "q 100 0 0 100 50 50 cm /Im1 Do Q", grey, Checkerboard, 0.005},
        {"scan drawn at two thirds of its size", "q 133.3 0 0 133.3 30 30 cm /Im1 Do Q", grey, Checkerboard, 0.005},
        {"scan drawn at a fifth of its size, flipped", "q 40 0 0 -40 80 120 cm /Im1 Do Q", grey, Checkerboard, 0.005},
        {"small image drawn three times larger", "q 120 0 0 120 40 40 cm /Im1 Do Q", rgbImage(40, 40), Gradients, 0.08},
        {"white pixels over grey", "0.5 g 0 0 200 200 re f q 100 0 0 100 50 50 cm /Im1 Do Q", rgbImage(4, 4),
         samples(4, 4, 3, [](int x, int y, int) { return (x + y) % 2 ? 0 : 255; }), 0.015},
        {"stencil mask drawn ten times larger", "0 0 1 rg q 80 0 0 80 60 60 cm /Im1 Do Q", mask, ringMask(), 0.006},
        {"fine stencil mask drawn at a fifth of its size", "0 0 1 rg q 40 0 0 40 80 80 cm /Im1 Do Q",
         "/Type /XObject /Subtype /Image /Width 200 /Height 200 /ImageMask true /BitsPerComponent 1",
         samples(25, 200, 1, [](int, int y, int) { return y % 2 ? 0x55 : 0xAA; }), 0.005},
        {"turned stencil mask", "0 0 1 rg q 56.6 56.6 -56.6 56.6 100 20 cm /Im1 Do Q", mask, ringMask(), 0.008},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PdfBuilder pdf;
        const int image = pdf.addStream(c.imageDict, c.imageData);
        PageSetup setup;
        setup.mediaBox = "[0 0 200 200]";
        setup.resources = "/XObject << /Im1 " + PdfBuilder::ref(image) + " >>";
        pdf.addPage(c.content, setup);
        std::string path = writeFixture(pdf, "ImagePixels");
        std::optional<RgbImage> reference = renderedByPoppler(path);
        if (!reference) GTEST_SKIP() << "no pdftoppm";
        PaintedPage painted = paintedFirstPage(path);
        ASSERT_TRUE(painted.raster);
        Difference difference = differenceFrom(*painted.raster, *reference);
        EXPECT_LE(difference.differingShare, c.mostDiffering) << "mean difference " << difference.mean;
    }
}
