/*
 * Supplies a reference picture of a PDF from pdftoppm and the project's own background raster of
 * the first page, and measures how well their ink agrees. compare turns both pictures into ink
 * maps and counts the ink that has no counterpart within one pixel.
 */
#include "html/PopplerPixels.h"

#include "html/BackgroundPainter.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace folivex::testing {

namespace {

// A binary PPM as pdftoppm writes it.
std::optional<RgbImage> readPpm(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maximum = 0;
    RgbImage image;
    if (!(in >> magic >> image.width >> image.height >> maximum) || magic != "P6" || maximum != 255)
        return std::nullopt;
    // One whitespace byte separates the header from the pixels. Left unread, it would shift every
    // colour by a byte.
    in.get();
    image.rgb.resize(size_t(image.width) * image.height * 3);
    if (!in.read(reinterpret_cast<char*>(image.rgb.data()), std::streamsize(image.rgb.size()))) return std::nullopt;
    return image;
}

// Ink maps of the same size.
struct InkMap {
    int width = 0;
    int height = 0;
    std::vector<bool> ink;
    bool at(int x, int y) const { return ink[size_t(y) * width + x]; }
    // Looks at the pixel itself and its eight neighbours; those beyond the edge are skipped, as
    // at() does not check its range.
    bool near(int x, int y) const {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                int nx = x + dx, ny = y + dy;
                if (nx >= 0 && ny >= 0 && nx < width && ny < height && at(nx, ny)) return true;
            }
        return false;
    }
};

}  // namespace

std::optional<RgbImage> renderedByPoppler(const std::string& pdf, int dpi) {
    // With -singlefile the tool adds only .ppm to this stem and no page number, so the name to
    // read is known.
    std::string stem = pdf + "-ref";
    std::string command =
        "pdftoppm -r " + std::to_string(dpi) + " -singlefile '" + pdf + "' '" + stem + "' 2>/dev/null";
    // A missing tool also ends with a non-zero status, so callers get no picture and can skip
    // their test.
    if (std::system(command.c_str()) != 0) return std::nullopt;
    return readPpm(stem + ".ppm");
}

Agreement compare(const html::PageRaster& ours, const RgbImage& reference) {
    // Both maps take the reference's size. Where our raster is smaller the pixels count as blank,
    // and what it has beyond that size is not compared.
    InkMap mine{reference.width, reference.height, std::vector<bool>(reference.rgb.size() / 3, false)};
    InkMap theirs = mine;
    for (int y = 0; y < reference.height; ++y)
        for (int x = 0; x < reference.width; ++x) {
            size_t at = size_t(y) * reference.width + x;
            theirs.ink[at] = isInk(reference.pixel(x, y));
            if (y < ours.height() && x < ours.width()) mine.ink[at] = isInk(ours.pixel(x, y));
        }
    Agreement agreement;
    for (int y = 0; y < reference.height; ++y)
        for (int x = 0; x < reference.width; ++x) {
            agreement.referenceInk += theirs.at(x, y);
            // Counts missing and surplus ink alike. A line one pixel wide and shifted by one costs
            // nothing; shifted by two, it costs two pixels in each row it crosses.
            if ((theirs.at(x, y) && !mine.near(x, y)) || (mine.at(x, y) && !theirs.near(x, y))) ++agreement.differing;
        }
    return agreement;
}

PaintedPage paintedFirstPage(const std::string& pdf, int32_t resolution, int scale) {
    PaintedPage painted;
    DocumentPtr document = openFixture(pdf, resolution);
    // Each step runs only if the one before gave something, so callers need to check just the
    // raster.
    if (document) painted.page = extractPage(*document, 1);
    if (painted.page) painted.raster = html::paintPageBackground(*painted.page, 0xFFFFFF, scale);
    return painted;
}

}  // namespace folivex::testing
