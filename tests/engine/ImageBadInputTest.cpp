// Broken images must cost nothing but themselves: no crash, no unbounded
// allocation, and the rest of the page still captured.
#include "EngineFixture.h"
#include "engine/ImageBitmap.h"
#include "platform/ProcessState.h"
#include "support/ImageElements.h"
#include "support/PdfBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace folivex::engine;
using namespace folivex::testing;

namespace {

// The size, colour space and depth call for 2 x 2 x 3 = 12 bytes, which is exactly what GoodData
// holds. Many cases reuse this dictionary with one thing broken, so a failure can be put down to
// that one thing.
const std::string GoodImage = "/Type /XObject /Subtype /Image /Width 2 /Height 2 /ColorSpace /DeviceRGB "
                              "/BitsPerComponent 8";
const std::string GoodData(12, '\x40');
// The leading space keeps the q apart from the last operator of the case's content. Since the good
// image is drawn last, it comes out at its place only if the reader is still in step after the bad
// one.
const std::string ThenGood = " q 4 0 0 2 10 20 cm /Good Do Q";

// The two defaults describe a bad image that is placed normally and records nothing, so a case
// spells out only what differs from that.
struct BadCase {
    const char* name;
    std::string badObject;  // whole object body of /Bad
    std::string content = "q 30 0 0 20 10 100 cm /Bad Do Q";
    // Broken images that can still be shown, such as one with too little data, count 1 here. The
    // good image is not included.
    size_t badImagesRecorded = 0;
};

// Works out /Length from the data, so that whatever is broken in a case lies elsewhere.
std::string stream(const std::string& dict, const std::string& data) {
    return "<< " + dict + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

// Writes the data in full whatever length is declared. With 12 bytes of data, a length of 5000
// puts the declared end past endstream and a length of 3 puts it inside the data.
std::string withLength(const std::string& dict, size_t length, const std::string& data) {
    return "<< " + dict + " /Length " + std::to_string(length) + " >>\nstream\n" + data + "\nendstream";
}

// Width and height are written unchecked, zero and negative values included, because some cases
// depend on them. Extra entries must begin with a space to stay apart from the 8.
std::string rgb(int width, int height, const std::string& extra = "") {
    return "/Type /XObject /Subtype /Image /Width " + std::to_string(width) + " /Height " + std::to_string(height) +
           " /ColorSpace /DeviceRGB /BitsPerComponent 8" + extra;
}

std::string mask(int width, int height) {
    return "/Type /XObject /Subtype /Image /Width " + std::to_string(width) + " /Height " + std::to_string(height) +
           " /ImageMask true /BitsPerComponent 1";
}

Extraction captureCase(const BadCase& c) {
    PdfBuilder pdf;
    // Added as a whole object body rather than with addStream, so that the dictionary and /Length
    // stay as the case wrote them.
    const int bad = pdf.addObject(c.badObject);
    const int good = pdf.addStream(GoodImage, GoodData);
    PageSetup setup;
    setup.mediaBox = "[0 0 200 200]";
    setup.resources = "/XObject << /Bad " + PdfBuilder::ref(bad) + " /Good " + PdfBuilder::ref(good) + " >>";
    pdf.addPage(c.content + ThenGood, setup);
    return extractFixture(pdf, testName());
}

}  // namespace

TEST(ImageBadInputTest, BrokenImagesDoNotStopThePage) {
    const BadCase cases[] = {
        {"zero width", stream(rgb(0, 2), GoodData)},
        {"negative height", stream(rgb(2, -2), GoodData)},
        // Far larger than their destination: thinned to it, whatever data there is.
        {"huge image, little data", stream(rgb(100000, 100000), GoodData), "q 30 0 0 20 10 100 cm /Bad Do Q", 1},
        {"huge mask, little data", stream(mask(100000, 100000), "\x00\x00"), "q 30 0 0 20 10 100 cm /Bad Do Q", 1},
        {"mask row of two gigasamples", stream(mask(2147483647, 2), "\x00\x00"), "q 30 0 0 20 10 100 cm /Bad Do Q", 1},
        {"image row too wide for the stream reader", stream(rgb(2000000000, 1), GoodData)},
        {"length longer than the data", withLength(GoodImage, 5000, GoodData), "q 30 0 0 20 10 100 cm /Bad Do Q", 1},
        {"length shorter than the data", withLength(GoodImage, 3, GoodData), "q 30 0 0 20 10 100 cm /Bad Do Q", 1},
        {"unknown colour space",
         stream(GoodImage.substr(0, GoodImage.find("/ColorSpace")) + "/ColorSpace /Nonsense /BitsPerComponent 8",
                GoodData)},
        {"unusable bit depth", stream(rgb(2, 2).replace(rgb(2, 2).find(" 8"), 2, " 32"), GoodData)},
        {"indexed with a short table",
         stream("/Type /XObject /Subtype /Image /Width 2 /Height 2 /ColorSpace [/Indexed /DeviceRGB 255 <FF00>] "
                "/BitsPerComponent 8",
                GoodData)},
        {"corrupt compressed data", stream(GoodImage + " /Filter /FlateDecode", "not deflate data"),
         "q 30 0 0 20 10 100 cm /Bad Do Q", 1},
        {"colour key of the wrong size", stream(GoodImage + " /Mask [0 0]", GoodData),
         "q 30 0 0 20 10 100 cm /Bad Do Q", 1},
        {"singular image transform", stream(GoodImage, GoodData), "q 0 0 0 0 10 10 cm /Bad Do Q"},
        {"image transform squeezed to a line", stream(GoodImage, GoodData), "q 30 0 60 0 10 10 cm /Bad Do Q"},
        {"singular mask transform", stream(mask(3, 2), "\x00\x00"), "q 0 0 0 0 10 10 cm /Bad Do Q"},
        {"enormous transform", stream(GoodImage, GoodData), "q 99999999999 0 0 99999999999 -9999999999 0 cm /Bad Do Q",
         1},
        {"inline image without dimensions", stream(GoodImage, GoodData),
         "q 10 0 0 10 10 10 cm BI /CS /RGB /BPC 8 ID\nabc\nEI Q"},
        {"inline image with unknown colour space", stream(GoodImage, GoodData),
         "q 10 0 0 10 10 10 cm BI /W 1 /H 1 /CS /Nonsense /BPC 8 ID\nabc\nEI Q"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Extraction result = captureCase(c);
        ASSERT_TRUE(result.page);
        auto images = imagesOf(*result.page);
        // The good image is expected in each case, hence the + 1. This is an ASSERT because
        // images.back() below needs a list that is not empty.
        ASSERT_EQ(images.size(), c.badImagesRecorded + 1);
        // The last image must be the good one at its own place: its top edge is at 20 + 2 = 22
        // points, so on a 200 point page its y is 200 - 22 = 178.
        EXPECT_EQ(images.back()->x, 10);
        EXPECT_EQ(images.back()->y, 178);
        for (const ImageBlock* image : images) {
            // Rows are packed at 4 bytes a pixel without padding, and the buffer has room for each
            // row even when the stream's data ran short.
            EXPECT_EQ(image->stride, 4 * size_t(image->width));
            EXPECT_EQ(image->pixels.size(), image->stride * size_t(image->height));
            // Never more than four times the destination's pixels across or down.
            EXPECT_LT(image->width, 4 * image->destWidth + 4);
            // For the 30 x 20 point placement, 31 x 21 pixels with both edges counted, the two
            // bounds allow fewer than 128 pixels across and 88 down, whatever size the dictionary
            // claims.
            EXPECT_LT(image->height, 4 * image->destHeight + 4);
        }
    }
}

TEST(ImageBadInputTest, BitmapOverTheLimitIsRefusedAndNoted) {
    // At 3000 pixels per inch the 200 point page is 8333 pixels wide, so an
    // 8300 x 8300 image over the page cannot be thinned and would take
    // 275 MB; an 8000 x 8000 one (256 MB minus a little) is kept.
    struct Case {
        int side;
        // Includes the small good image, so 1 means that the big one was dropped and 2 that both
        // were kept.
        size_t imagesRecorded;
        bool noted;
    } cases[] = {{8300, 1, true}, {8000, 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.side);
        PdfBuilder pdf;
        const int big = pdf.addStream(rgb(c.side, c.side), GoodData);
        const int good = pdf.addStream(GoodImage, GoodData);
        PageSetup setup;
        setup.mediaBox = "[0 0 200 200]";
        setup.resources = "/XObject << /Big " + PdfBuilder::ref(big) + " /Good " + PdfBuilder::ref(good) + " >>";
        pdf.addPage("q 200 0 0 200 0 0 cm /Big Do Q q 4 0 0 2 10 20 cm /Good Do Q", setup);

        // The count belongs to the process, not to one document, so only its growth over this
        // extraction says anything. It has to be read before extractFixture runs.
        const long messagesBefore = folivex::platform::ProcessState::libraryMessageCount();
        Extraction result = extractFixture(pdf, testName(), 3000);
        auto images = imagesOf(*result.page);
        ASSERT_EQ(images.size(), c.imagesRecorded);
        // The 2 pixel wide image is drawn after the big one, so finding it last shows that a
        // refusal does not end the page.
        EXPECT_EQ(images.back()->width, 2);
        EXPECT_EQ(folivex::platform::ProcessState::libraryMessageCount() > messagesBefore, c.noted);
    }
}

TEST(ImageBadInputTest, BitmapLimitIsTwoHundredAndFiftySixMegabytes) {
    // 8192 x 8192 x 4 = 268435456 bytes, exactly the limit. One more column adds 8192 x 4 = 32768
    // bytes and goes over.
    EXPECT_EQ(bitmapBytes(8192, 8192), MaxBitmapBytes);
    EXPECT_EQ(bitmapBytes(3, 1), 12u);
    EXPECT_GT(bitmapBytes(8193, 8192), MaxBitmapBytes);
    // The true size is 2^64 - 2^34 + 4 bytes. Wrapped to 32 bits it would be 4 and look harmlessly
    // small.
    EXPECT_GT(bitmapBytes(INT32_MAX, INT32_MAX), MaxBitmapBytes);
    EXPECT_EQ(bitmapBytes(0, 5), 0u);
    ImageBlock block;
    // Both refusals use the same block, which must still have no pixels and a width of 0
    // afterwards. A negative side has to be refused too, not taken for a huge unsigned one.
    EXPECT_FALSE(allocateBitmap(block, 8193, 8192));
    EXPECT_FALSE(allocateBitmap(block, -1, 5));
    EXPECT_TRUE(block.pixels.empty());
    EXPECT_EQ(block.width, 0);
}
