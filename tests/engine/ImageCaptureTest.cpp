/*
 * Builds small PDFs, runs them through the extraction and checks the image blocks that come out:
 * where they lie, how many pixels they keep, and each pixel's colour and opacity. Tests with a
 * single image object describe it in a Fixture and call capture; those that need masks, profiles
 * or several images build the PDF themselves and call extract, where capture ends up too. Colours
 * are mostly compared as a list in reading order, with SeeThrough for pixels that let the page
 * show. The tests of JPEG masks look instead at which files appear in the process's private
 * folder, so their listings must be taken before and after each capture.
 */
#include "EngineFixture.h"
#include "support/IccProfiles.h"
#include "support/ImageElements.h"
#include "support/PdfBuilder.h"
#include "support/ScratchFolder.h"
#include "platform/ProcessState.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

using namespace folivex;
using namespace folivex::engine;
using namespace folivex::testing;

namespace {

// These are compared for exact equality with captured pixels, so the tests that use them allow no
// rounding. White is a paint like the others and must never be confused with SeeThrough.
constexpr ColorWord Red = makeColorWord(255, 0, 0);
constexpr ColorWord Green = makeColorWord(0, 255, 0);
constexpr ColorWord Blue = makeColorWord(0, 0, 255);
constexpr ColorWord White = makeColorWord(255, 255, 255);

// 2 x 2 RGB: top row red, green; bottom row blue, white.
const std::string FourColours = std::string("\xFF\x00\x00\x00\xFF\x00\x00\x00\xFF\xFF\xFF\xFF", 12);
// Left without the closing brackets and /Length, so that tests can append entries such as /Mask or
// /Filter, each with a space in front.
const std::string RgbImage = "/Type /XObject /Subtype /Image /Width 2 /Height 2 /ColorSpace /DeviceRGB "
                             "/BitsPerComponent 8";
// 3 x 2 stencil: top row paints at x = 0 only, bottom row at x = 2 only
// (0 bits paint).
const std::string MaskSamples = std::string("\x7F\xDF", 2);
// Each row of 3 bits is padded to a whole byte, so two rows take two bytes: 0x7F starts with 011
// and 0xDF with 110, and the other bits are padding.
const std::string MaskImage = "/Type /XObject /Subtype /Image /Width 3 /Height 2 /ImageMask true /BitsPerComponent 1";

// An aggregate whose defaults give the four-colour image, so a test may pass its page content
// alone. Data that holds zero bytes must be built with an explicit length, since a string made
// from a bare literal ends at the first zero.
struct Fixture {
    std::string content;
    std::string imageDict = RgbImage;
    std::string imageData = FourColours;
};

// Pages go through the engine (extractPage) at 72 pixels per inch, so one
// point is one pixel. Masks in JPEG form land in the test's own folder.
class ImageCaptureTest : public ::testing::Test {
protected:
    // A 200 x 200 point page whose resources name the image /Im1.
    Extraction capture(const Fixture& fixture) {
        PdfBuilder pdf;
        // The image must be added before the page resources are written, because they refer to it
        // by the object number returned here.
        const int image = pdf.addStream(fixture.imageDict, fixture.imageData);
        PageSetup setup;
        setup.mediaBox = "[0 0 200 200]";
        setup.resources = "/XObject << /Im1 " + PdfBuilder::ref(image) + " >>";
        pdf.addPage(fixture.content, setup);
        return extract(pdf);
    }

    Extraction extract(const PdfBuilder& pdf) { return extractFixture(pdf, testName()); }

    // Holds the target of the symbolic link in one test. The mask dumps are looked for in
    // ProcessState::tempFolder(), not here.
    folivex::test::ScratchFolder folder_;
};

// The names of the files in the process's private folder.
std::set<std::string> privateFiles() {
    // A directory is listed in no fixed order; the set sorts the names, which newFiles and its
    // callers count on.
    std::set<std::string> names;
    // Throws if the folder cannot be opened, which fails the test instead of passing for an empty
    // folder.
    for (const auto& entry : std::filesystem::directory_iterator(platform::ProcessState::tempFolder()))
        names.insert(entry.path().filename().string());
    return names;
}

// Lists the folder again and keeps the names that were not in the earlier listing, in sorted
// order. A file that was overwritten under its old name is not reported, so a full count proves
// that new names were used.
std::vector<std::string> newFiles(const std::set<std::string>& before) {
    std::vector<std::string> added;
    for (const std::string& name : privateFiles())
        if (!before.count(name)) added.push_back(name);
    return added;
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, which then fails the comparison with the expected bytes.
std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

TEST_F(ImageCaptureTest, UprightImageShowsItsFirstRowAtTheTop) {
    Extraction result = capture({"q 4 0 0 2 10 20 cm /Im1 Do Q"});
    ASSERT_TRUE(result.page);
    auto images = imagesOf(*result.page);
    ASSERT_EQ(images.size(), 1u);
    const ImageBlock& block = *images[0];
    EXPECT_EQ(block.width, 2);
    EXPECT_EQ(block.height, 2);
    // Two pixels of 4 bytes each, without padding; two such rows make the 16 bytes checked next.
    EXPECT_EQ(block.stride, 8u);
    EXPECT_EQ(block.pixels.size(), 16u);
    EXPECT_EQ(block.x, 10);
    // PDF measures y upwards and the block downwards: the top edge is at 20 + 2 = 22 points, and
    // 200 - 22 = 178.
    EXPECT_EQ(block.y, 178);
    // The pixel that holds the far edge counts as well, so 4 x 2 points cover columns 10 to 14 and
    // rows 178 to 180. The bitmap itself keeps its 2 x 2 samples and is not enlarged to that size.
    EXPECT_EQ(block.destWidth, 5);
    EXPECT_EQ(block.destHeight, 3);
    EXPECT_EQ(displayedPixels(block), (std::vector<ColorWord>{Red, Green, Blue, White}));
}

TEST_F(ImageCaptureTest, OrientationDecidesRowAndPixelOrder) {
    // The offsets in each matrix make up for the negative factors, so the image stays on the page.
    // Take the turn to the left: the image's x axis runs 4 points up and its y axis 2 points to
    // the left, so the top row, red then green, becomes the left column read upwards. Blue and
    // white form the right column in the same way, which gives green, white above red, blue.
    struct Case {
        const char* name;
        const char* content;
        std::vector<ColorWord> expected;
    } cases[] = {
        {"upside down (d > 0 on the device)", "q 4 0 0 -2 10 22 cm /Im1 Do Q", {Blue, White, Red, Green}},
        {"mirrored (a < 0)", "q -4 0 0 2 14 20 cm /Im1 Do Q", {Green, Red, White, Blue}},
        // Rows become columns: the right-hand samples are shown at the top.
        {"quarter turn to the left", "q 0 4 -2 0 20 20 cm /Im1 Do Q", {Green, White, Red, Blue}},
        {"quarter turn to the right", "q 0 -4 2 0 20 24 cm /Im1 Do Q", {Blue, Red, White, Green}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Extraction result = capture({c.content});
        auto images = imagesOf(*result.page);
        ASSERT_EQ(images.size(), 1u);
        EXPECT_EQ(displayedPixels(*images[0]), c.expected);
    }
}

TEST_F(ImageCaptureTest, ImageBeyondThePageEdgeIsSqueezedIntoItsVisiblePart) {
    // The image runs from x = 180 to 210 on a page that ends at 200.
    Extraction result = capture({"q 30 0 0 10 180 100 cm /Im1 Do Q"});
    auto images = imagesOf(*result.page);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0]->x, 180);
    // Only pixels 180 to 199 are left. The bitmap still has both sample columns, so the hidden
    // third is not cut off: the whole image is fitted into the visible part.
    EXPECT_EQ(images[0]->destWidth, 20);
    EXPECT_EQ(images[0]->width, 2);
}

TEST_F(ImageCaptureTest, ImageWhollyOffThePageRecordsNothing) {
    // One image starts to the right of the page; the other spans -50 to -20 across and -50 to -40
    // up, beyond the lower left corner.
    Extraction result = capture({"q 30 0 0 10 250 100 cm /Im1 Do Q q 30 0 0 10 -50 -50 cm /Im1 Do Q"});
    EXPECT_TRUE(imagesOf(*result.page).empty());
}

TEST_F(ImageCaptureTest, ColourKeyedPixelsLetThePageShowThroughAndWhiteStaysWhite) {
    // The key gives a range per component, here red 200 to 255, green 0 and blue 0, and a pixel is
    // hidden only if all three match. Red (255, 0, 0) does; white has a matching red but a green
    // of 255, so it must stay.
    Extraction result = capture({"q 4 0 0 2 10 20 cm /Im1 Do Q", RgbImage + " /Mask [200 255 0 0 0 0]"});
    auto images = imagesOf(*result.page);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(displayedPixels(*images[0]), (std::vector<ColorWord>{SeeThrough, Green, Blue, White}));
}

TEST_F(ImageCaptureTest, GreyAndIndexedImagesConvertThroughTheirColourMaps) {
    // Samples are read from the high bit down. 0x40 begins with bits 0 and 1, which the inverted
    // decoding turns into white and black. 0x10 holds the 4-bit indices 1 and 0, which pick green
    // and then red from the table. In 16 bits, 0x8000 becomes 128, and the colour key is compared
    // with the full 16-bit values: 65535 lies within 65000 to 65535. CMYK with no ink is white.
    struct Case {
        const char* name;
        std::string dict;
        std::string data;
        std::vector<ColorWord> expected;
    } cases[] = {
        {"8-bit grey",
         "/Type /XObject /Subtype /Image /Width 2 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 8",
         std::string("\x00\xFF", 2),
         {makeColorWord(0, 0, 0), White}},
        {"1-bit grey, decode inverted",
         "/Type /XObject /Subtype /Image /Width 2 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 1 "
         "/Decode [1 0]",
         std::string("\x40", 1),
         {White, makeColorWord(0, 0, 0)}},
        {"4-bit indexed",
         "/Type /XObject /Subtype /Image /Width 2 /Height 1 /ColorSpace [/Indexed /DeviceRGB 1 <FF000000FF00>] "
         "/BitsPerComponent 4",
         std::string("\x10", 1),
         {Green, Red}},
        {"16-bit grey",
         "/Type /XObject /Subtype /Image /Width 2 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 16",
         std::string("\xFF\xFF\x80\x00", 4),
         {White, makeColorWord(128, 128, 128)}},
        {"16-bit RGB with a colour key",
         "/Type /XObject /Subtype /Image /Width 2 /Height 1 /ColorSpace /DeviceRGB /BitsPerComponent 16 "
         "/Mask [65000 65535 0 0 0 0]",
         std::string("\xFF\xFF\x00\x00\x00\x00\x00\x00\xFF\xFF\x00\x00", 12),
         {SeeThrough, Green}},
        {"CMYK",
         "/Type /XObject /Subtype /Image /Width 1 /Height 1 /ColorSpace /DeviceCMYK /BitsPerComponent 8",
         std::string("\x00\x00\x00\x00", 4),
         {White}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The 4 x 2 pixel destination is large enough for these images of at most two samples, so
        // no averaging can hide a wrong conversion.
        Extraction result = capture({"q 4 0 0 2 10 20 cm /Im1 Do Q", c.dict, c.data});
        auto images = imagesOf(*result.page);
        ASSERT_EQ(images.size(), 1u);
        EXPECT_EQ(displayedPixels(*images[0]), c.expected);
    }
}

TEST_F(ImageCaptureTest, EightBitColourSamplesKeepTheirValues) {
    std::string samples;
    // Each component runs through all 256 values once: upwards, downwards, and in steps of 37,
    // which misses none because 37 is odd. A value that is changed anywhere, or a swap of
    // components, therefore shows up.
    for (int k = 0; k < 256; ++k) samples += {char(k), char(255 - k), char(k * 37 % 256)};
    // 16 x 16 samples on 100 x 100 pixels are not thinned, so each sample can be compared exactly.
    Extraction result = capture({"q 100 0 0 100 10 20 cm /Im1 Do Q",
                                 "/Type /XObject /Subtype /Image /Width 16 /Height 16 /ColorSpace /DeviceRGB "
                                 "/BitsPerComponent 8",
                                 samples});
    auto images = imagesOf(*result.page);
    ASSERT_EQ(images.size(), 1u);
    for (int k = 0; k < 256; ++k) {
        EXPECT_EQ(pixelAt(*images[0], k % 16, k / 16),
                  makeColorWord(uint8_t(k), uint8_t(255 - k), uint8_t(k * 37 % 256)))
            << k;
    }
}

TEST_F(ImageCaptureTest, MaskPaintsTheFillColourAndLeavesTheRestSeeThrough) {
    // The rg operator sets the fill colour to blue. A mask has no colours of its own, so any blue
    // in the result comes from there.
    Extraction result = capture({"q 0 0 1 rg 30 0 0 20 10 100 cm /Im1 Do Q", MaskImage, MaskSamples});
    auto images = imagesOf(*result.page);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0]->width, 3);
    EXPECT_EQ(images[0]->height, 2);
    EXPECT_EQ(images[0]->x, 10);
    // The top edge is at 100 + 20 = 120 points, and 200 - 120 = 80.
    EXPECT_EQ(images[0]->y, 80);
    // From the pixel its near edge lies in to the one its far edge lies in.
    EXPECT_EQ(images[0]->destWidth, 31);
    EXPECT_EQ(images[0]->destHeight, 21);
    // Read in rows of three: the 0 bits at (0, 0) and (2, 1) are painted and the 1 bits are left
    // see-through.
    EXPECT_EQ(displayedPixels(*images[0]),
              (std::vector<ColorWord>{Blue, SeeThrough, SeeThrough, SeeThrough, SeeThrough, Blue}));
}

TEST_F(ImageCaptureTest, MaskKeepsItsSampleOrderWhateverTheVerticalDirection) {
    const std::vector<ColorWord> expected{Blue, SeeThrough, SeeThrough, SeeThrough, SeeThrough, Blue};
    // Both matrices cover the same rectangle, the second with its y axis reversed. Unlike the
    // colour image drawn upside down above, the mask is expected with its rows in the same order
    // both times.
    for (const char* content :
         {"q 0 0 1 rg 30 0 0 20 10 100 cm /Im1 Do Q", "q 0 0 1 rg 30 0 0 -20 10 120 cm /Im1 Do Q"}) {
        SCOPED_TRACE(content);
        Extraction result = capture({content, MaskImage, MaskSamples});
        auto images = imagesOf(*result.page);
        ASSERT_EQ(images.size(), 1u);
        EXPECT_EQ(displayedPixels(*images[0]), expected);
    }
}

TEST_F(ImageCaptureTest, WhiteMaskAndInvertedMaskKeepTheirPaint) {
    Extraction result =
        capture({"q 1 1 1 rg 30 0 0 20 10 100 cm /Im1 Do Q", MaskImage + " /Decode [1 0]", MaskSamples});
    auto images = imagesOf(*result.page);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(displayedPixels(*images[0]),
              (std::vector<ColorWord>{SeeThrough, White, White, White, White, SeeThrough}));
}

TEST_F(ImageCaptureTest, QuarterTurnedMaskIsTurnedWithIt) {
    // The painted samples are (0, 0) and (2, 1). The first turn takes them to column 0, row 2 and
    // column 1, row 0; the second takes them to column 1, row 0 and column 0, row 2. The pattern
    // is unchanged by a half turn, which is why both cases expect the same list.
    struct Case {
        const char* name;
        const char* content;
        std::vector<ColorWord> expected;  // 2 wide, 3 high
    } cases[] = {
        // Device a + c < 0: sample (x, y) lands at column y, row 2 - x.
        {"turned one way",
         "q 0 0 1 rg 0 10 -20 0 50 50 cm /Im1 Do Q",
         {SeeThrough, Blue, SeeThrough, SeeThrough, Blue, SeeThrough}},
        // Device a + c > 0: sample (x, y) lands at column 1 - y, row x.
        {"turned the other way",
         "q 0 0 1 rg 0 -10 20 0 50 50 cm /Im1 Do Q",
         {SeeThrough, Blue, SeeThrough, SeeThrough, Blue, SeeThrough}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Extraction result = capture({c.content, MaskImage, MaskSamples});
        auto images = imagesOf(*result.page);
        ASSERT_EQ(images.size(), 1u);
        // The 3 x 2 mask comes out 2 wide and 3 high: the bitmap itself is turned, not just its
        // placement.
        EXPECT_EQ(images[0]->width, 2);
        EXPECT_EQ(images[0]->height, 3);
        EXPECT_EQ(displayedPixels(*images[0]), c.expected);
    }
}

// The dumps go into the process's private folder, numbered per document
// so that two documents never write the same file.
TEST_F(ImageCaptureTest, JpegMaskIsDumpedToNumberedFilesInsteadOfRecorded) {
    const std::string folder = platform::ProcessState::tempFolder();
    ASSERT_FALSE(folder.empty());
    // Only the owner may read, write or list the folder.
    EXPECT_EQ(std::filesystem::status(folder).permissions(), std::filesystem::perms::owner_all);
    const std::string jpeg = std::string("\xFF\xD8\xFF\xE0 not really decoded \xFF\xD9", 25);
    // One image object is drawn twice. Each drawing must give its own file, numbered from 000,
    // even though the bytes are the same.
    const Fixture twoMasks{"q 30 0 0 20 10 100 cm /Im1 Do Q q 30 0 0 20 50 100 cm /Im1 Do Q",
                           MaskImage + " /Filter /DCTDecode", jpeg};
    std::set<std::string> before = privateFiles();
    Extraction result = capture(twoMasks);
    EXPECT_TRUE(imagesOf(*result.page).empty());
    std::vector<std::string> first = newFiles(before);
    // Must stop the test on failure, since the next lines index both names. The order can be
    // relied on because newFiles returns sorted names.
    ASSERT_EQ(first.size(), 2u);
    ASSERT_TRUE(first[0].ends_with("-000.jpg") && first[1].ends_with("-001.jpg")) << first[0] << " " << first[1];
    // The dump is the stream's data byte for byte. Folder and name are simply joined, so
    // tempFolder() has to end in a separator.
    EXPECT_EQ(fileBytes(folder + first[0]), jpeg);
    EXPECT_EQ(fileBytes(folder + first[1]), jpeg);

    // Taken afresh so that the first two files count as old. If the second document reused their
    // names, nothing new would be found.
    before = privateFiles();
    capture(twoMasks);  // another document: names of its own
    std::vector<std::string> second = newFiles(before);
    EXPECT_EQ(second.size(), 2u);
}

TEST_F(ImageCaptureTest, JpegMaskDumpDoesNotFollowASymbolicLink) {
    const Fixture oneMask{"q 30 0 0 20 10 100 cm /Im1 Do Q", MaskImage + " /Filter /DCTDecode", "\xFF\xD8\xFF\xD9"};
    // The first capture is there to learn the number that the process has reached, from which the
    // next document's file name follows.
    std::set<std::string> before = privateFiles();
    capture(oneMask);
    std::vector<std::string> dumped = newFiles(before);
    ASSERT_EQ(dumped.size(), 1u);
    // "maskN-000.jpg": the next document dumps to "mask<N+1>-000.jpg".
    const unsigned number = unsigned(std::stoul(dumped[0].substr(4)));
    // No other document may be extracted between the two captures, or the link below would lie at
    // a name that is not used next.
    const std::string next = platform::ProcessState::tempFolder() + "mask" + std::to_string(number + 1) + "-000.jpg";
    const std::string victim = folder_.file("victim");
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the link is made.
    std::ofstream(victim) << "keep";
    std::filesystem::create_symlink(victim, next);
    // The link now occupies the name this dump would take. Writing through it would replace the
    // text in the victim file, so the unchanged text is the proof.
    capture(oneMask);
    EXPECT_EQ(fileBytes(victim), "keep");
}

TEST_F(ImageCaptureTest, SkippedInlineImageLeavesTheContentAfterItInStep) {
    // The off-page image's data holds "EI Q /Im1 Do": read as content, it
    // would draw an extra image.
    const std::string content = "q 10 0 0 10 300 300 cm BI /W 2 /H 2 /CS /RGB /BPC 8 ID\nEI Q /Im1 Do\nEI Q\n"
                                "q 10 0 0 10 10 10 cm BI /W 1 /H 1 /CS /G /BPC 8 ID\n\x80\nEI Q\n"
                                "q 4 0 0 2 10 20 cm /Im1 Do Q";
    // The 2 x 2 RGB data is 12 bytes, just the length of "EI Q /Im1 Do". Its end can thus be found
    // only by counting bytes from the dimensions; stopping at the first EI would draw /Im1 once
    // too often.
    Extraction result = capture({content});
    auto images = imagesOf(*result.page);
    ASSERT_EQ(images.size(), 2u);
    // The first block is the 1 x 1 grey image, whose single byte is 0x80 = 128, so the off-page
    // image left no block.
    EXPECT_EQ(pixelAt(*images[0], 0, 0), makeColorWord(128, 128, 128));
    EXPECT_EQ(images[1]->width, 2);
}

TEST_F(ImageCaptureTest, ThinnedInlineImageIsReadToItsEnd) {
    // 4 x 12 grey samples shown 2 x 2 pixels large keep two rows per pixel,
    // rows 0, 3, 6 and 9; the last three rows spell content that must not
    // be run.
    const std::string content = "q 2 0 0 2 10 10 cm BI /W 4 /H 12 /CS /G /BPC 8 ID\n" + std::string(36, '\x80') +
                                "EI Q /Im1 Do\nEI Q\nq 4 0 0 2 10 20 cm /Im1 Do Q";
    // The data is 4 x 12 = 48 bytes, 36 of filler and 12 of text. With 3 sample rows to each
    // bitmap row, the last bitmap row begins at sample row 9, so a reader that stops there leaves
    // the text to be run as content.
    Extraction result = capture({content});
    auto images = imagesOf(*result.page);
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images[0]->height, 4);
    // The image after the inline one must be at its usual place, which it is only if reading went
    // on right behind the real EI.
    EXPECT_EQ(images[1]->x, 10);
    EXPECT_EQ(images[1]->y, 178);
}

TEST_F(ImageCaptureTest, SkippedInlineMaskLeavesTheContentAfterItInStep) {
    // Two different reasons to skip the mask: a matrix that flattens it to a point, and a place
    // off the page. The data must be read past in both.
    for (const char* placement : {"0 0 0 0 10 10 cm", "10 0 0 10 300 300 cm"}) {
        SCOPED_TRACE(placement);
        const std::string content = std::string("q ") + placement +
                                    " BI /W 96 /H 1 /IM true ID\nEI Q /Im1 Do\nEI Q\nq 4 0 0 2 10 20 cm /Im1 Do Q";
        // 96 samples of one bit are 12 bytes, again the exact length of the text in the data. A
        // length worked out at 8 bits a sample would swallow the drawing of /Im1 as well.
        Extraction result = capture({content});
        auto images = imagesOf(*result.page);
        ASSERT_EQ(images.size(), 1u);
        EXPECT_EQ(images[0]->x, 10);
        EXPECT_EQ(images[0]->y, 178);
    }
}

TEST_F(ImageCaptureTest, MaskedImagesShowTheirBaseImageWhereTheMaskLetsItThrough) {
    struct Case {
        const char* name;
        // The %M must be present, because the test replaces it with the reference to the mask
        // object and the replacement throws if it is not found.
        std::string maskEntry;  // with %M for the mask object
        std::string maskDict;
        std::string maskData;
        // For the 4 x 1 mask, 0x30 begins with 0011: two mask columns fall on each image column,
        // so the right one is hidden, and the single mask row serves both image rows.
        std::vector<ColorWord> expected;
        // Left empty for the explicit masks, which skips the opacity check. Soft masks need it
        // because the colour list does not show partial opacity: green is expected as plain green
        // at opacity 127.
        std::vector<int> opacities = {};  // per pixel, for soft masks
    } cases[] = {
        {"explicit mask: 0 shows, 1 hides",
         "/Mask %M",
         "/Type /XObject /Subtype /Image /Width 2 /Height 2 /ImageMask true /BitsPerComponent 1",
         std::string("\x00\xC0", 2),
         {Red, Green, SeeThrough, SeeThrough}},
        {"explicit mask, decode inverted",
         "/Mask %M",
         "/Type /XObject /Subtype /Image /Width 2 /Height 2 /ImageMask true /BitsPerComponent 1 /Decode [1 0]",
         std::string("\x00\xC0", 2),
         {SeeThrough, SeeThrough, Blue, White}},
        {"explicit mask of another size",
         "/Mask %M",
         "/Type /XObject /Subtype /Image /Width 4 /Height 1 /ImageMask true /BitsPerComponent 1",
         std::string("\x30", 1),
         {Red, SeeThrough, Blue, SeeThrough}},
        {"soft mask: each pixel takes its opacity",
         "/SMask %M",
         "/Type /XObject /Subtype /Image /Width 2 /Height 2 /ColorSpace /DeviceGray /BitsPerComponent 8",
         std::string("\xFF\x7F\x80\x00", 4),
         {Red, Green, Blue, SeeThrough},
         {255, 127, 128, 0}},
        {"unreadable soft mask keeps the base image",
         "/SMask %M",
         "/Type /XObject /Subtype /Image /Width 2 /Height 2 /ColorSpace /DeviceGray /BitsPerComponent 8 "
         "/Filter /FlateDecode",
         "not deflate data",
         {Red, Green, Blue, White},
         {255, 255, 255, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PdfBuilder pdf;
        // The mask goes in first because the image's dictionary needs its object number.
        const int maskObject = pdf.addStream(c.maskDict, c.maskData);
        std::string entry = c.maskEntry;
        entry.replace(entry.find("%M"), 2, PdfBuilder::ref(maskObject));
        const int image = pdf.addStream(RgbImage + " " + entry, FourColours);
        PageSetup setup;
        setup.mediaBox = "[0 0 200 200]";
        setup.resources = "/XObject << /Im1 " + PdfBuilder::ref(image) + " >>";
        pdf.addPage("q 4 0 0 2 10 20 cm /Im1 Do Q", setup);

        Extraction result = extract(pdf);
        auto images = imagesOf(*result.page);
        ASSERT_EQ(images.size(), 1u);
        EXPECT_EQ(images[0]->x, 10);
        EXPECT_EQ(displayedPixels(*images[0]), c.expected);
        // Holds for the unreadable soft mask too, where each pixel is then fully opaque.
        EXPECT_TRUE(images[0]->perPixelAlpha);
        if (c.opacities.empty()) continue;
        // The opacity is the fourth byte of each 4-byte pixel, read here row by row from the top
        // to match the order of the expected values.
        std::vector<int> opacities;
        for (int y = 0; y < images[0]->height; ++y)
            for (int x = 0; x < images[0]->width; ++x) opacities.push_back(images[0]->row(y)[4 * x + 3]);
        EXPECT_EQ(opacities, c.opacities);
    }
}

TEST_F(ImageCaptureTest, ImageLargerThanItsDestinationIsThinnedToTwoPixelsAPagePixel) {
    // 24 x 12 grey samples of value 10x + y shown 4 x 2 pixels large: each
    // pixel is the mean of a block of 3 x 3 samples.
    std::string samples;
    // The largest value is 10 x 23 + 11 = 241, so nothing wraps round in a byte.
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 24; ++x) samples += char(10 * x + y);
    Extraction result = capture({"q 4 0 0 2 10 20 cm /Im1 Do Q",
                                 "/Type /XObject /Subtype /Image /Width 24 /Height 12 /ColorSpace /DeviceGray "
                                 "/BitsPerComponent 8",
                                 samples});
    auto images = imagesOf(*result.page);
    ASSERT_EQ(images.size(), 1u);
    const ImageBlock& block = *images[0];
    // The destination counts 5 x 3 pixels with both edges, but thinning goes by the true 4 x 2:
    // twice that is 8 x 4, or one pixel for each 3 x 3 samples.
    EXPECT_EQ(block.destWidth, 5);
    EXPECT_EQ(block.destHeight, 3);
    ASSERT_EQ(block.width, 8);
    ASSERT_EQ(block.height, 4);
    EXPECT_EQ(block.pixels.size(), 128u);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            // The values rise evenly, so a block's mean is the value of its middle sample, at 3x +
            // 1 and 3y + 1, and no rounding is involved. The first pixel is 10 x 1 + 1 = 11.
            const auto grey = uint8_t(10 * (3 * x + 1) + 3 * y + 1);
            EXPECT_EQ(pixelAt(block, x, y), makeColorWord(grey, grey, grey)) << x << "," << y;
        }
    }
}

// A turned image's rows run across its destination: it is thinned along
// its turned sides and then turned, each image row a column.
TEST_F(ImageCaptureTest, QuarterTurnedImageIsThinnedAlongItsTurnedSidesAndTurned) {
    // 20 x 6 grey samples of value 2 * (20y + x) whose rows run 4 pixels up
    // the page and whose 6 rows lie across 3 pixels: each pixel is the mean
    // of two neighbours along a row. The first row lands in the right-hand
    // column.
    std::string samples;
    // Here v is 20y + x, and the largest value, 238, still fits in a byte.
    for (int v = 0; v < 120; ++v) samples += char(2 * v);
    Extraction result = capture({"q 0 -4 3 0 50 60 cm /Im1 Do Q",
                                 "/Type /XObject /Subtype /Image /Width 20 /Height 6 /ColorSpace /DeviceGray "
                                 "/BitsPerComponent 8",
                                 samples});
    auto images = imagesOf(*result.page);
    ASSERT_EQ(images.size(), 1u);
    const ImageBlock& block = *images[0];
    EXPECT_EQ(block.destWidth, 4);
    EXPECT_EQ(block.destHeight, 5);
    // The 6 image rows lie across 3 pixels, which is already two per pixel, so all of them are
    // kept as columns. The 20 samples of a row run along 4 pixels; 20 / 8 = 2.5 is taken as whole
    // blocks of 2, which gives 10 bitmap rows.
    ASSERT_EQ(block.width, 6);
    ASSERT_EQ(block.height, 10);
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 6; ++column) {
            // Column 5 holds image row 0. At the top of it, samples 0 and 2 average to 1; at the
            // top of column 0, image row 5 begins with 200 and 202, which average to 201.
            const auto grey = uint8_t(2 * (20 * (5 - column) + 2 * row) + 1);
            EXPECT_EQ(pixelAt(block, column, row), makeColorWord(grey, grey, grey)) << column << "," << row;
        }
    }
}

TEST_F(ImageCaptureTest, QuarterTurnedMaskIsThinnedAlongItsTurnedSides) {
    // 12 x 4 mask whose rows run 2 pixels down the page: its 4 x 12 bitmap
    // is thinned to one pixel per three samples of a mask row, each pixel
    // as opaque as the share of its three samples that paint. Samples
    // (1, 0) and (3, 1) paint.
    const std::string samples = std::string("\xBF\xFF\xEF\xFF\xFF\xFF\xFF\xFF", 8);
    Extraction result = capture({"q 0 0 1 rg 0 2 -3 0 50 50 cm /Im1 Do Q",
                                 "/Type /XObject /Subtype /Image /Width 12 /Height 4 /ImageMask true "
                                 "/BitsPerComponent 1",
                                 samples});
    auto images = imagesOf(*result.page);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0]->destWidth, 4);
    EXPECT_EQ(images[0]->destHeight, 3);
    // The 4 mask rows lie across 3 pixels, fewer than two per pixel, so none are merged. The 12
    // samples run along 2 pixels, which allows 4 bitmap rows of 3 samples each.
    ASSERT_EQ(images[0]->width, 4);
    ASSERT_EQ(images[0]->height, 4);
    // Mask row y is bitmap column y; mask samples run up the bitmap.
    std::vector<ColorWord> expected(16, SeeThrough);
    expected[3 * 4 + 0] = Blue;  // samples 0 to 2 of row 0
    expected[2 * 4 + 1] = Blue;  // samples 3 to 5 of row 1
    EXPECT_EQ(displayedPixels(*images[0]), expected);
    // One painting sample of three gives 255 / 3 = 85. The index 3 is the opacity byte of column
    // 0, and 4 + 3 in the next line that of column 1.
    EXPECT_EQ(images[0]->row(3)[3], 85);
    EXPECT_EQ(images[0]->row(2)[4 + 3], 85);
}

TEST_F(ImageCaptureTest, TruncatedDataStillYieldsAFullSizedBitmap) {
    const ColorWord cyan = makeColorWord(0, 255, 255);
    struct Case {
        const char* name;
        const char* content;
        std::vector<ColorWord> expected;
    } cases[] = {
        // Missing bytes read as 255: the second pixel's blue, then white rows.
        {"upright", "q 4 0 0 4 10 20 cm /Im1 Do Q", {Red, cyan, White, White, White, White}},
        {"upside down", "q 4 0 0 -4 10 24 cm /Im1 Do Q", {White, White, White, White, Red, cyan}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Five of the 18 bytes are there: one whole pixel, then red and green of the second. The
        // bitmap must still have all six pixels, and turning it upside down must move the
        // filled-in rows along with the real one.
        Extraction result = capture({c.content,
                                     "/Type /XObject /Subtype /Image /Width 2 /Height 3 /ColorSpace /DeviceRGB "
                                     "/BitsPerComponent 8",
                                     FourColours.substr(0, 5)});
        auto images = imagesOf(*result.page);
        ASSERT_EQ(images.size(), 1u);
        EXPECT_EQ(displayedPixels(*images[0]), c.expected);
    }

    Extraction mask =
        capture({"q 0 0 1 rg 30 0 0 20 10 100 cm /Im1 Do Q", MaskImage + " /Decode [1 0]", MaskSamples.substr(0, 1)});
    auto masks = imagesOf(*mask.page);
    ASSERT_EQ(masks.size(), 1u);
    // Missing samples do not paint, even when 1 paints.
    EXPECT_EQ(displayedPixels(*masks[0]),
              (std::vector<ColorWord>{SeeThrough, Blue, Blue, SeeThrough, SeeThrough, SeeThrough}));
}

// A large image in a colour space that costs work per pixel goes through a
// memo of the colours it has met; its pixels must be those of a small one
// converted pixel by pixel: the same 64 colours, tiled.
TEST_F(ImageCaptureTest, LargeImagesInCostlyColourSpacesKeepEveryColour) {
    struct Space {
        const char* name;
        std::string colorSpace;  // "ICC" stands for an ICC-based space of `profile`
        // Bytes per pixel, which must agree with the colour space, or the rows would be read out
        // of step.
        int comps;
        // Empty for spaces that need no profile; being filled in is what makes the test build the
        // ICC-based space.
        std::string profile;
    };
    const Space spaces[] = {
        {"CMYK", "/DeviceCMYK", 4, ""},
        {"calibrated RGB", "[/CalRGB << /WhitePoint [0.9505 1 1.089] /Gamma [1.8 2.2 2.4] >>]", 3, ""},
        {"ICC-based RGB", "ICC", 3, wideGamutRgbProfile()},
    };
    for (const Space& space : spaces) {
        SCOPED_TRACE(space.name);
        PdfBuilder pdf;
        // Built anew for each PDF, because the reference to the profile is an object number of
        // that document.
        const std::string colorSpace =
            space.profile.empty() ? space.colorSpace
                                  : "[/ICCBased " + PdfBuilder::ref(pdf.addStream("/N 3", space.profile)) + "]";
        // Makes the k-th colour with 4 components and cuts it to the number the space needs. The
        // first component is 4k, at most 252, so all 64 colours differ.
        auto sample = [&](int k) {
            std::string bytes{char(k * 4), char(255 - k * 3), char(k * 7 % 256), char(k * 11 % 256)};
            return bytes.substr(0, size_t(space.comps));
        };
        std::string small, large;
        // Colour k lies at x = k % 8, y = k / 8, the same layout that the large image repeats
        // every 8 pixels in both directions.
        for (int k = 0; k < 64; ++k) small += sample(k);
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 256; ++x) large += sample(x % 8 + 8 * (y % 8));
        auto dict = [&](int width, int height) {
            return "/Type /XObject /Subtype /Image /Width " + std::to_string(width) + " /Height " +
                   std::to_string(height) + " /ColorSpace " + colorSpace + " /BitsPerComponent 8";
        };
        const int smallImage = pdf.addStream(dict(8, 8), small);
        const int largeImage = pdf.addStream(dict(256, 128), large);
        PageSetup setup;
        setup.mediaBox = "[0 0 300 300]";
        setup.resources =
            "/XObject << /Im1 " + PdfBuilder::ref(smallImage) + " /Im2 " + PdfBuilder::ref(largeImage) + " >>";
        // Both images are shown at one sample per pixel, so neither is thinned and no colours are
        // averaged. They do not overlap.
        pdf.addPage("q 8 0 0 8 0 0 cm /Im1 Do Q q 256 0 0 128 0 150 cm /Im2 Do Q", setup);
        Extraction result = extract(pdf);
        auto images = imagesOf(*result.page);
        ASSERT_EQ(images.size(), 2u);
        ASSERT_EQ(images[1]->width, 256);
        // Differences are counted rather than checked one by one, so a bad conversion gives one
        // failure per colour space and not up to 32768.
        int differing = 0;
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 256; ++x) differing += pixelAt(*images[1], x, y) != pixelAt(*images[0], x % 8, y % 8);
        EXPECT_EQ(differing, 0);
    }
}
