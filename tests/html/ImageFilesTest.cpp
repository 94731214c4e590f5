/*
 * Writes small rasters as PNG, JPEG, GIF and BMP, then checks the raw bytes, the decoded pixels
 * and the files left in the folder. The fixture paints a banded raster and makes a folder for the
 * running test; path() names files inside it. Tests that need more colours, repeated rows or
 * partly stored rows build their own rasters. Lossless output is compared with the raster's own
 * pixels, GIF with the nearest palette colours and JPEG within tolerances. Failure tests check
 * that neither a partial nor a temporary file remains.
 */
#include "ImageReaders.h"
#include "PaintFixtures.h"
#include "html/BackgroundPainter.h"
#include "html/GifPalette.h"
#include "html/ImageFiles.h"
#include "support/PdfBuilder.h"
#include "support/PrivateMounts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace folivex;
using namespace folivex::testing;
namespace fs = std::filesystem;

namespace {

// 37 x 5 (a BMP row of 111 bytes and one byte of padding): four bands of
// colour over a black bottom row.
std::unique_ptr<html::PageRaster> bandedRaster() {
    auto page = blankPage(37, 5);
    auto band = [&](int left, int right, ColorWord color) {
        addPolygon(page, {{left, 0}, {right, 0}, {right, 4}, {left, 4}}, color);
    };
    // The bands and the black row cover the whole page, so the raster holds exactly five colours
    // and no white. The PNG test counts on this for its 4-bit case. The second band is close to
    // red but not equal to it, which gives the GIF test a colour that has to be moved to a
    // neighbour.
    band(0, 10, Red);
    band(10, 20, engine::makeColorWord(250, 10, 10));
    band(20, 30, engine::makeColorWord(130, 130, 130));
    band(30, 37, engine::makeColorWord(20, 200, 90));
    addPolygon(page, {{0, 4}, {37, 4}, {37, 5}, {0, 5}}, Black);
    return html::paintPageBackground(page, White);
}

// BMP numbers are stored lowest byte first. Bytes are widened before the shift so that a high top
// byte cannot run into the sign of an int. Nothing checks the range here, so callers must check
// the file size first.
uint32_t readUint32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

uint16_t readUint16(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }

// CRC-32 as PNG chunks carry it, bit by bit.
uint32_t crc32Of(const uint8_t* bytes, size_t size) {
    // The register starts as all ones and is inverted at the end, as the PNG format requires.
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= bytes[i];
        // The subtraction gives a mask of all ones when the lowest bit is set and zero otherwise,
        // so the polynomial is mixed in just for a set bit, without a branch. The constant is in
        // bit-reversed form because the register shifts right.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// The chunk types of a PNG file in order, each checked against its CRC
// (decoders may stop before the last chunk and never look at it).
std::vector<std::string> pngChunks(const std::vector<uint8_t>& b) {
    std::vector<std::string> types;
    // Chunks start after the 8-byte signature. Each takes 12 bytes besides its data: length, type
    // and CRC of four bytes apiece.
    for (size_t at = 8; at + 12 <= b.size();) {
        uint32_t length = uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
        // A chunk that claims more bytes than the file has ends the walk. The list then lacks IEND
        // at its end, which the caller's check reports.
        if (at + 12 + length > b.size()) break;
        const uint8_t* typeAndData = b.data() + at + 4;
        size_t end = at + 8 + length;
        uint32_t stored = uint32_t(b[end]) << 24 | uint32_t(b[end + 1]) << 16 | uint32_t(b[end + 2]) << 8 | b[end + 3];
        std::string type(typeAndData, typeAndData + 4);
        // The CRC covers the type and the data but not the length, hence 4 + length.
        EXPECT_EQ(stored, crc32Of(typeAndData, 4 + length)) << type << " chunk's CRC";
        types.push_back(type);
        // For the 13 data bytes of IHDR at offset 8, the CRC stands at 29 and the next chunk
        // starts at 33.
        at = end + 4;
    }
    return types;
}

std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    // Directory order is unspecified, so the names are sorted to compare them with fixed lists.
    std::sort(names.begin(), names.end());
    return names;
}

class ImageFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        raster_ = bandedRaster();
        // A fatal failure in SetUp keeps the test body from running, so the tests can dereference
        // raster_ without checking it.
        ASSERT_TRUE(raster_);
        // The folder is named after the running test, which keeps tests from seeing each other's
        // files when they list it.
        folder_ = makeTestFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    std::string path(const std::string& name) const { return folder_ + "/" + name; }

    std::unique_ptr<html::PageRaster> raster_;
    std::string folder_;
};

}  // namespace

TEST_F(ImageFilesTest, BmpHasTheTwentyFourBitBottomUpLayout) {
    ASSERT_TRUE(html::writeBmpFile(*raster_, path("p.bmp")));
    std::vector<uint8_t> b = readFileBytes(path("p.bmp"));
    // A row of 37 x 3 = 111 bytes is padded to the next multiple of four.
    const size_t rowBytes = 112;
    // The pixels follow a 14-byte file header and a 40-byte info header, 54 bytes together. The
    // size is asserted first because the reads below do not check their range.
    ASSERT_EQ(b.size(), 54 + rowBytes * 5);
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    EXPECT_EQ(readUint32(b, 2), b.size());
    EXPECT_EQ(readUint32(b, 6), 0u);
    EXPECT_EQ(readUint32(b, 10), 54u);
    EXPECT_EQ(readUint32(b, 14), 40u);
    EXPECT_EQ(readUint32(b, 18), 37u);
    // A positive height means that rows are stored from the bottom up.
    EXPECT_EQ(readUint32(b, 22), 5u);
    EXPECT_EQ(readUint16(b, 26), 1);
    EXPECT_EQ(readUint16(b, 28), 24);
    EXPECT_EQ(readUint32(b, 30), 0u);
    EXPECT_EQ(readUint32(b, 34), rowBytes * 5);
    // 3780 pixels per metre is 96 dots per inch, rounded: 96 / 0.0254 = 3779.5.
    EXPECT_EQ(readUint32(b, 38), 3780u);
    EXPECT_EQ(readUint32(b, 42), 3780u);
    EXPECT_EQ(readUint32(b, 46), 0u);
    EXPECT_EQ(readUint32(b, 50), 0u);
    // The first stored row is the raster's bottom (black) row.
    EXPECT_EQ(b[54], 0);
    // Byte 110 is the last colour byte of pixel 36, as 36 x 3 + 2 = 110. Byte 111 is padding.
    EXPECT_EQ(b[54 + 110], 0);
    // The next holds the bands, blue, green, red per pixel.
    size_t second = 54 + rowBytes;
    EXPECT_EQ((std::vector<uint8_t>(b.begin() + second, b.begin() + second + 3)), (std::vector<uint8_t>{0, 0, 255}));
    size_t last = second + 3 * 36;
    EXPECT_EQ((std::vector<uint8_t>(b.begin() + last, b.begin() + last + 3)), (std::vector<uint8_t>{90, 200, 20}));
    EXPECT_EQ(b[second + 111], 0);  // padding
}

// A 40 x 30 red and green gradient: 40 colours without green steps, 1200
// with them.
static std::unique_ptr<html::PageRaster> gradientRaster(int greenStep) {
    auto raster = html::PageRaster::create(40, 30);
    // Cairo must finish pending drawing before the pixels are written directly, and must be told
    // afterwards that they changed.
    cairo_surface_flush(raster->surface());
    unsigned char* data = cairo_image_surface_get_data(raster->surface());
    // Red reaches 39 x 6 = 234 and green 29 x 8 = 232. A green step above 8 would pass 255 in the
    // last rows and carry into red.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            reinterpret_cast<uint32_t*>(data + y * raster->stride())[x] =
                uint32_t(x * 6) << 16 | uint32_t(y * greenStep) << 8 | 7;
    cairo_surface_mark_dirty(raster->surface());
    return raster;
}

TEST_F(ImageFilesTest, PngHoldsTheRasterExactly) {
    // Few colours go out as a palette image of the smallest bit depth, many
    // as 24-bit colour; either way every pixel comes back unchanged.
    struct Case {
        const char* name;
        std::unique_ptr<html::PageRaster> raster;
        int bitDepth, colorType;
    };
    auto threeColours = blankPage(9, 3);
    addPolygon(threeColours, {{0, 0}, {3, 0}, {3, 3}, {0, 3}}, Red);
    addPolygon(threeColours, {{6, 0}, {9, 0}, {9, 3}, {6, 3}}, Blue);
    // The depth is the smallest of 1, 2, 4 and 8 bits whose palette holds the colours: three
    // colours need 2 bits, five need 4 and forty need 8. With 1200 colours a palette of 256 is too
    // small, so colour type 3 gives way to type 2, with 8 bits per channel.
    Case cases[] = {{"one colour", html::paintPageBackground(blankPage(9, 3), Green), 1, 3},
                    {"three colours", html::paintPageBackground(threeColours, White), 2, 3},
                    {"five colours", bandedRaster(), 4, 3},
                    {"forty colours", gradientRaster(0), 8, 3},
                    {"1200 colours", gradientRaster(8), 8, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(html::writePngFile(*c.raster, path("p.png")));
        std::vector<uint8_t> b = readFileBytes(path("p.png"));
        ASSERT_GE(b.size(), 26u);
        EXPECT_EQ((std::vector<uint8_t>(b.begin(), b.begin() + 8)),
                  (std::vector<uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
        // Depth and colour type follow the signature (8 bytes), the chunk's length and type (8)
        // and the width and height (8), which puts them at offsets 24 and 25.
        EXPECT_EQ(b[24], c.bitDepth);
        EXPECT_EQ(b[25], c.colorType);
        std::vector<std::string> chunks = pngChunks(b);
        ASSERT_GE(chunks.size(), 3u);
        EXPECT_EQ(chunks.front(), "IHDR");
        EXPECT_EQ(chunks.back(), "IEND");
        DecodedImage image = readPng(path("p.png"));
        ASSERT_TRUE(image.ok);
        ASSERT_EQ(image.width, c.raster->width());
        ASSERT_EQ(image.height, c.raster->height());
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) ASSERT_EQ(image.at(x, y), c.raster->pixel(x, y)) << x << "," << y;
    }
}

// 150 x 120 of pseudo-random blocks in `colours` colours, every third row
// a copy of the one above: rows that repeat, runs and changes at every
// column, long enough for the compressor's matches to reach back.
static std::unique_ptr<html::PageRaster> blockRaster(uint32_t colours) {
    auto raster = html::PageRaster::create(150, 120);
    cairo_surface_flush(raster->surface());
    unsigned char* data = cairo_image_surface_get_data(raster->surface());
    // A fixed seed gives the same picture on each run, so a failure can be repeated.
    uint32_t seed = 12345;
    for (int y = 0; y < 120; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * raster->stride());
        if (y % 3 == 2) {
            // The stride is in bytes and the pointer steps over 4-byte pixels, hence the division.
            // The first copied row is row 2, so there is always a row above it.
            std::copy(row - raster->stride() / 4, row - raster->stride() / 4 + 150, row);
            continue;
        }
        for (int x = 0; x < 150; ++x) {
            // A new value is drawn at columns 0, 7, 14 and so on, which makes blocks 7 pixels wide
            // and a last one of 3.
            if (x % 7 == 0) seed = seed * 1103515245 + 12345;
            // The multiplier is odd, so different indexes keep different values in the low 24 bits
            // and the image has at most `colours` colours. Index 0 is black and index 1 gives
            // 0x61C323. With 5000 asked for, the 80 drawn rows of 22 blocks can show at most 1760.
            row[x] = ((seed >> 8) % colours) * 0x010203u * 97 & 0xFFFFFF;
        }
    }
    cairo_surface_mark_dirty(raster->surface());
    return raster;
}

TEST_F(ImageFilesTest, PngPixelsSurviveEveryFilterAndLevel) {
    // Each row filter (PNG decoders undo it against the row above and the
    // pixel to the left), stored and strongest compression, palette and
    // colour images.
    using html::PngRowFilter;
    struct Image {
        const char* name;
        std::unique_ptr<html::PageRaster> raster;
        int bitDepth;
    };
    auto ruledPage = blankPage(150, 120);  // nearly every row repeats the one above
    // The rule fills rows 60 and 61 in columns 10 to 139; with the white page this makes two
    // colours and a depth of 1 bit.
    addPolygon(ruledPage, {{10, 60}, {140, 60}, {140, 62}, {10, 62}}, Black);
    Image images[] = {{"almost white", html::paintPageBackground(ruledPage, White), 1},
                      {"3 colours", blockRaster(3), 2},
                      {"14 colours", blockRaster(14), 4},
                      {"200 colours", blockRaster(200), 8},
                      {"many colours", blockRaster(5000), 8}};
    for (const Image& image : images)
        for (PngRowFilter filter : {PngRowFilter::None, PngRowFilter::Sub, PngRowFilter::Up, PngRowFilter::Average,
                                    PngRowFilter::Paeth, PngRowFilter::Adaptive})
            for (int level : {0, 6, 12}) {
                SCOPED_TRACE(::testing::Message() << image.name << ", filter " << int(filter) << ", level " << level);
                html::PngSettings settings{level, filter};
                // Palette images and images of repeated rows have settings of their own. Setting
                // them all alike applies the level and filter under test whichever way an image is
                // written.
                settings.paletteCompressionLevel = level;
                settings.repeatedRowsCompressionLevel = level;
                settings.paletteRowFilter = filter;
                ASSERT_TRUE(html::writePngFile(*image.raster, path("p.png"), settings));
                // The depth depends on the colours alone, so it must stay the same for each filter
                // and level. It is 8 for 200 colours in a palette and also for 24-bit colour.
                EXPECT_EQ(readFileBytes(path("p.png"))[24], image.bitDepth);
                DecodedImage decoded = readPng(path("p.png"));
                ASSERT_TRUE(decoded.ok);
                ASSERT_EQ(decoded.width, 150);
                ASSERT_EQ(decoded.height, 120);
                for (int y = 0; y < 120; ++y)
                    for (int x = 0; x < 150; ++x)
                        ASSERT_EQ(decoded.at(x, y), image.raster->pixel(x, y)) << x << "," << y;
            }
}

TEST_F(ImageFilesTest, JpegIsColourOrOneChannelGrey) {
    ASSERT_TRUE(html::writeJpegFile(*raster_, path("c.jpg"), 90, false));
    ASSERT_TRUE(html::writeJpegFile(*raster_, path("g.jpg"), 90, true));
    for (const char* name : {"c.jpg", "g.jpg"}) {
        std::vector<uint8_t> b = readFileBytes(path(name));
        ASSERT_GE(b.size(), 3u);
        // A JPEG file opens with the start marker FF D8, and the next marker begins with FF again.
        EXPECT_EQ((std::vector<uint8_t>(b.begin(), b.begin() + 3)), (std::vector<uint8_t>{0xFF, 0xD8, 0xFF}));
    }
    DecodedImage colour = readJpeg(path("c.jpg"));
    DecodedImage grey = readJpeg(path("g.jpg"));
    ASSERT_TRUE(colour.ok && grey.ok);
    EXPECT_EQ(colour.channels, 3);
    EXPECT_EQ(grey.channels, 1);
    EXPECT_EQ(grey.width, 37);
    EXPECT_EQ(grey.height, 5);
    // The pixel (4, 1) lies inside the red band. JPEG does not keep exact values, so the checks
    // allow a margin: pure red has a luminance of 0.299 x 255, about 76.
    uint32_t red = colour.at(4, 1), greyRed = grey.at(4, 1);
    EXPECT_GT(red >> 16, 200u);
    EXPECT_LT(red & 0xFF, 60u);
    EXPECT_NEAR(double(greyRed & 0xFF), 76.0, 12.0);  // the luminance of pure red
    // One channel decodes to equal red, green and blue.
    EXPECT_EQ(greyRed >> 16, greyRed & 0xFF);
}

TEST_F(ImageFilesTest, JpegQualitySetsTheQuantizers) {
    // The standard luminance table starts at 16, scaled by 200 - 2 x quality
    // percent above quality 50.
    struct Case {
        int quality, quantizer;
    };
    // Quality 70 scales by 200 - 140 = 60 percent, and 16 x 0.6 = 9.6 rounds to 10. Quality 100
    // would scale to 0, but a quantizer must be at least 1. Quality 50 leaves 16 as it is, and
    // quality 0 ends at 255, the most an 8-bit table entry holds.
    for (Case c : {Case{70, 10}, Case{100, 1}, Case{0, 255}, Case{50, 16}}) {
        SCOPED_TRACE(c.quality);
        ASSERT_TRUE(html::writeJpegFile(*raster_, path("q.jpg"), c.quality, false));
        EXPECT_EQ(readJpeg(path("q.jpg")).firstLuminanceQuantizer, c.quantizer);
    }
}

TEST_F(ImageFilesTest, GifMapsEachPixelToTheNearestPaletteColour) {
    ASSERT_TRUE(html::writeGifFile(*raster_, path("p.gif")));
    DecodedImage image = readGif(path("p.gif"));
    ASSERT_TRUE(image.ok);
    EXPECT_EQ(image.gifVersion, "GIF89a");
    EXPECT_EQ(image.paletteSize, 256);
    EXPECT_EQ(image.width, 37);
    EXPECT_EQ(image.height, 5);
    EXPECT_EQ(image.at(5, 0), 0xFF0000u);
    EXPECT_EQ(image.at(15, 0), 0xFF0000u);  // 250, 10, 10
    EXPECT_EQ(image.at(25, 0), 0x828282u);  // 130 is one of the extra greys
    // The cube's levels are 51 apart: 20 is nearer to 0 than to 51, 200 is nearest to 204, and 90
    // is nearer to 102 than to 51.
    EXPECT_EQ(image.at(33, 0), 0x00CC66u);  // 20, 200, 90: the cube's 0, 204, 102
    EXPECT_EQ(image.at(33, 4), 0u);
}

TEST(GifPaletteTest, NearestIsTheClosestOfAllColours) {
    html::GifPalette palette;
    const auto& colors = palette.colors();
    auto distance = [](const html::PaletteColor& c, int r, int g, int b) {
        return (c.red - r) * (c.red - r) + (c.green - g) * (c.green - g) + (c.blue - b) * (c.blue - b);
    };
    // The steps of 7, 11 and 13 sample the colour space on 37 x 24 x 20 = 17760 points, as
    // searching the palette for each possible colour would take far too long.
    for (int r = 0; r < 256; r += 7)
        for (int g = 0; g < 256; g += 11)
            for (int b = 0; b < 256; b += 13) {
                int best = 0;
                for (int i = 1; i < 256; ++i)
                    if (distance(colors[i], r, g, b) < distance(colors[best], r, g, b)) best = i;
                // Distances are compared instead of indexes, because two entries may be equally
                // near and either is a right answer.
                ASSERT_EQ(distance(colors[palette.nearest(r, g, b)], r, g, b), distance(colors[best], r, g, b))
                    << r << "," << g << "," << b;
            }
}

TEST_F(ImageFilesTest, FailedWritesLeaveNothingBehind) {
    std::string missingFolder = path("missing/p");
    EXPECT_FALSE(html::writePngFile(*raster_, missingFolder + ".png"));
    EXPECT_FALSE(html::writeJpegFile(*raster_, missingFolder + ".jpg", 70, false));
    EXPECT_FALSE(html::writeGifFile(*raster_, missingFolder + ".gif"));
    EXPECT_FALSE(html::writeBmpFile(*raster_, missingFolder + ".bmp"));
    // A folder standing where the file should go: the finished file cannot
    // take its name, and its temporary file is removed.
    fs::create_directory(path("taken.png"));
    EXPECT_FALSE(html::writePngFile(*raster_, path("taken.png")));
    // The list holds just the folder made above, which also shows that no writer created the
    // "missing" folder.
    EXPECT_EQ(filesIn(folder_), std::vector<std::string>{"taken.png"});
}

// A disk with no room left: every format fails with the system's reason,
// whether the encoder or the final flush meets it, and leaves nothing.
TEST_F(ImageFilesTest, AFullDiskFailsEveryFormatWithItsReason) {
    using Writer = folivex::platform::Status (*)(const html::PageRaster&, const std::string&);
    // Lambdas without captures convert to one plain function type. They fill in the default
    // settings and the extra JPEG arguments, so the loop can treat the four formats alike.
    const std::pair<const char*, Writer> writers[] = {
        {"png", [](const html::PageRaster& r, const std::string& p) { return html::writePngFile(r, p); }},
        {"jpg", [](const html::PageRaster& r, const std::string& p) { return html::writeJpegFile(r, p, 90, false); }},
        {"gif", [](const html::PageRaster& r, const std::string& p) { return html::writeGifFile(r, p); }},
        {"bmp", [](const html::PageRaster& r, const std::string& p) { return html::writeBmpFile(r, p); }},
    };
    auto large = html::paintPageBackground(blankPage(600, 600), Blue);
    ASSERT_TRUE(large);
    const std::string disk = path("disk");
    // The callback returns its findings as text, and the checks are made on that text once the run
    // is over.
    folivex::test::PrivateMountsRun run = folivex::test::inPrivateMounts([&] {
        std::string problem = folivex::test::mountSmallDisk(disk, 4096);
        if (!problem.empty()) return problem;
        // The filler takes up the disk's 4096 bytes, so even a small compressed file finds no
        // room. The temporary stream closes at the end of this statement, which puts the bytes on
        // the disk before the first writer starts.
        std::ofstream(disk + "/filler") << std::string(4096, 'x');
        std::string report;
        for (const auto& [extension, write] : writers) {
            folivex::platform::Status written = write(*large, disk + "/p." + extension);
            report += written.ok() ? std::string("written") : written.failure().message;
            // The kind of failure is checked apart from its message. Any other kind adds a note
            // that makes the final comparison fail.
            report +=
                written.ok() || written.failure().kind != folivex::platform::FailureKind::DiskFull ? " (not full)" : "";
            report += "\n";
        }
        for (const std::string& name : filesIn(disk)) report += name + "\n";
        return report;
    });
    if (run.skipped) GTEST_SKIP() << run.text;
    std::string expected;
    // The order must match that of `writers`, since the report is compared as one text.
    for (const char* extension : {"png", "jpg", "gif", "bmp"})
        expected += "Create file error [" + disk + "/p." + extension + "]! No space left on device\n";
    EXPECT_EQ(run.text, expected + "filler\n");
}

TEST_F(ImageFilesTest, WritingAgainReplacesTheFile) {
    ASSERT_TRUE(html::writeBmpFile(*raster_, path("p.bmp")));
    auto blue = html::paintPageBackground(blankPage(3, 2), Blue);
    ASSERT_TRUE(html::writeBmpFile(*blue, path("p.bmp")));
    std::vector<uint8_t> b = readFileBytes(path("p.bmp"));
    // Rows of 3 x 3 = 9 bytes are padded to 12. The new file has 78 bytes against 614 before, so a
    // leftover tail of the old one would show in the size.
    ASSERT_EQ(b.size(), 54u + 12 * 2);
    EXPECT_EQ(b[54], 255);
    EXPECT_EQ(filesIn(folder_), std::vector<std::string>{"p.bmp"});
}

TEST_F(ImageFilesTest, OneColourPagesOfOneSizeKeepTheirOwnColour) {
    // Pages with nothing drawn may share their encoding; a page of another
    // colour or size, or written at another level, must not get it.
    struct Page {
        int width, height;
        ColorWord colour;
        int level;
    };
    // The second page repeats the first, so shared encoding can come into play. After that, each
    // page changes one thing from the page before it: colour, height, width, then level.
    const Page pages[] = {{40, 30, White, 1}, {40, 30, White, 1}, {40, 30, Green, 1},
                          {40, 31, Green, 1}, {41, 31, Green, 1}, {41, 31, Green, 9}};
    std::vector<uint8_t> first;
    for (const Page& page : pages) {
        SCOPED_TRACE(::testing::Message() << page.width << "x" << page.height << " level " << page.level);
        auto raster = html::paintPageBackground(blankPage(page.width, page.height), page.colour);
        html::PngSettings settings;
        settings.repeatedRowsCompressionLevel = page.level;
        ASSERT_TRUE(html::writePngFile(*raster, path("p.png"), settings));
        if (first.empty()) first = readFileBytes(path("p.png"));
        DecodedImage decoded = readPng(path("p.png"));
        ASSERT_TRUE(decoded.ok);
        ASSERT_EQ(decoded.width, page.width);
        ASSERT_EQ(decoded.height, page.height);
        EXPECT_EQ(decoded.at(page.width - 1, page.height - 1), raster->pixel(page.width - 1, page.height - 1));
    }
    html::PngSettings settings;
    settings.repeatedRowsCompressionLevel = 1;
    // The first page is written once more after the others, and its bytes must equal those of the
    // first time, so the pages in between must not have altered what it gets.
    ASSERT_TRUE(html::writePngFile(*html::paintPageBackground(blankPage(40, 30), White), path("p.png"), settings));
    EXPECT_EQ(readFileBytes(path("p.png")), first);
}

// Rows a raster does not store are written as the background; drawing
// over the whole raster changes only the rows it stores.
TEST_F(ImageFilesTest, RowsNotStoredAreWrittenAsTheBackground) {
    // There is one flag a row; `some` stores rows 1 and 4 of the five.
    const std::vector<char> none(5, 0), some{0, 1, 0, 0, 1};
    auto uniform = html::PageRaster::createForRows(37, 5, 0x3366CC, none);
    auto partial = html::PageRaster::createForRows(37, 5, 0x3366CC, some);
    auto drawn = html::PageRaster::create(37, 5, 0x3366CC);
    ASSERT_TRUE(uniform && partial && drawn);
    ASSERT_TRUE(uniform->isUniform());
    ASSERT_FALSE(partial->isUniform());
    EXPECT_FALSE(html::PageRaster::createForRows(37, 5, 0x3366CC, {1, 1}));  // not a flag a row
    for (html::PageRaster* raster : {partial.get(), drawn.get()}) {
        // The rectangle's edges fall on whole pixels, so the rows it reaches become exactly
        // 0xFF0000 with no blended edge.
        cairo_set_source_rgb(raster->context(), 1, 0, 0);
        cairo_rectangle(raster->context(), 0, 0, 37, 5);
        cairo_fill(raster->context());
    }
    for (int y = 0; y < 5; ++y) EXPECT_EQ(partial->pixel(20, y), some[size_t(y)] ? 0xFF0000u : 0x3366CCu) << y;

    using Writer = folivex::platform::Status (*)(const html::PageRaster&, const std::string&);
    const std::pair<const char*, Writer> writers[] = {
        {"png", [](const html::PageRaster& r, const std::string& p) { return html::writePngFile(r, p); }},
        {"jpg", [](const html::PageRaster& r, const std::string& p) { return html::writeJpegFile(r, p, 70, false); }},
        {"gif", [](const html::PageRaster& r, const std::string& p) { return html::writeGifFile(r, p); }},
        {"bmp", [](const html::PageRaster& r, const std::string& p) { return html::writeBmpFile(r, p); }},
    };
    auto blank = html::PageRaster::create(37, 5, 0x3366CC);
    for (const auto& [extension, write] : writers) {
        SCOPED_TRACE(extension);
        // The names bound from the pair are copied into the lambda under names of their own, as
        // capturing structured bindings directly is not possible in each language version.
        auto bytesOf = [&, write = write, extension = std::string(extension)](const html::PageRaster& raster,
                                                                              const std::string& name) {
            EXPECT_TRUE(write(raster, path(name + "." + extension)).ok());
            return readFileBytes(path(name + "." + extension));
        };
        // The files must match byte for byte, so leaving rows out of storage must not show in any
        // format. Different names keep the second write from replacing the first.
        EXPECT_EQ(bytesOf(*uniform, "uniform"), bytesOf(*blank, "blank"));
        // The partial raster as a fully stored one with the same pixels.
        auto same = html::PageRaster::create(37, 5, 0x3366CC);
        cairo_set_source_rgb(same->context(), 1, 0, 0);
        // Both rectangles join one path, which a single fill then paints on the two rows that
        // `partial` stores.
        for (int y : {1, 4}) cairo_rectangle(same->context(), 0, y, 37, 1);
        cairo_fill(same->context());
        EXPECT_EQ(bytesOf(*partial, "partial"), bytesOf(*same, "same"));
    }
}
