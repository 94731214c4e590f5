/*
 * Runs the per-page output step on small hand-built pages, each test in a folder of its own, and
 * reads back what landed on disk: file names, leading bytes, decoded pixels and the image
 * reference in the HTML. The fixture's setup builds a 30 by 20 page, and its output helper sends a
 * page to pg_0003.htm and boils the outcome down to one flag. Tests that must tell an HTML failure
 * from an image failure call outputPage directly and look at both results.
 */
#include "ImageReaders.h"
#include "PaintFixtures.h"
#include "html/PageOutput.h"
#include "support/PdfBuilder.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace folivex;
using namespace folivex::testing;
namespace fs = std::filesystem;

namespace {

std::string readText(const std::string& path) {
    std::vector<uint8_t> bytes = readFileBytes(path);
    return {bytes.begin(), bytes.end()};
}

// Directory iteration has no fixed order, so the names are sorted before a test compares the whole
// list.
std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class PageOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = makeTestFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        page_ = blankPage(30, 20);
        // Black covers x 0 to 10 over the full height and leaves the rest to the background, so
        // one row of pixels can show both.
        addPolygon(page_, {{0, 0}, {10, 0}, {10, 20}, {0, 20}}, Black);
        addText(page_, u"A", 12, 15, 12, 0, Black);
    }
    std::string path(const std::string& name) const { return folder_ + "/" + name; }
    // True when both files went out.
    bool output(engine::PageContent& page, const html::PageOptions& options) {
        return html::outputPage(writer_, page, nullptr, path("pg_0003.htm"), options, 1).ok();
    }

    std::string folder_;
    engine::PageContent page_;
    html::PageHtmlWriter writer_;
};

}  // namespace

TEST_F(PageOutputTest, EachFormatLeavesItsImageBesideThePage) {
    struct Case {
        html::ImagesFormat format;
        const char* name;
        std::vector<uint8_t> magic;
    };
    for (const Case& c : {Case{html::ImagesFormat::Png, "pg_0003.png", {0x89, 'P', 'N', 'G'}},
                          Case{html::ImagesFormat::Jpg, "pg_0003.jpg", {0xFF, 0xD8, 0xFF}},
                          Case{html::ImagesFormat::Gif, "pg_0003.gif", {'G', 'I', 'F', '8', '9', 'a'}},
                          Case{html::ImagesFormat::Bmp, "pg_0003.bmp", {'B', 'M'}}}) {
        SCOPED_TRACE(c.name);
        // All formats write into the same folder. Without emptying it, the image of the previous
        // case would still be listed.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        engine::PageContent page = blankPage(30, 20);
        html::PageOptions options;
        options.imagesFormat = c.format;
        ASSERT_TRUE(output(page, options));
        std::vector<std::string> expected{"pg_0003.htm", c.name};
        // The place of the page among the names depends on the extension: .bmp and .gif sort
        // before .htm, .jpg and .png after it.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(filesIn(folder_), expected);
        std::vector<uint8_t> bytes = readFileBytes(path(c.name));
        // std::equal reads as many bytes as the magic has, so a shorter file has to stop the test
        // here.
        ASSERT_GE(bytes.size(), c.magic.size());
        EXPECT_TRUE(std::equal(c.magic.begin(), c.magic.end(), bytes.begin()));
        EXPECT_NE(readText(path("pg_0003.htm")).find(std::string("src=\"") + c.name + "\""), std::string::npos);
    }
}

TEST_F(PageOutputTest, PngImageShowsThePageBackground) {
    html::PageOptions options;
    // Red is the colour word 0x0000FF with red in its low byte, while the decoded pixel is
    // expected as 0xFF0000. Swapped channels would show up as blue.
    options.htmlBackground = platform::rgbOfColourWord(Red);
    ASSERT_TRUE(output(page_, options));
    DecodedImage image = readPng(path("pg_0003.png"));
    ASSERT_TRUE(image.ok);
    EXPECT_EQ(image.width, 30);
    EXPECT_EQ(image.height, 20);
    // x 5 lies inside the polygon, x 20 to the right of it.
    EXPECT_EQ(image.at(5, 10), 0u);
    EXPECT_EQ(image.at(20, 10), 0xFF0000u);  // the horizontal text is left to the HTML
}

TEST_F(PageOutputTest, JpegTakesTheLowByteOfTheQualityAndGreyWhenAsked) {
    html::PageOptions options;
    options.imagesFormat = html::ImagesFormat::Jpg;
    // 326 is 0x146, whose low byte 0x46 is 70.
    options.jpegQuality = 256 + 70;
    options.greyJpeg = true;  // shown as "True"
    ASSERT_TRUE(output(page_, options));
    DecodedImage grey = readJpeg(path("pg_0003.jpg"));
    EXPECT_EQ(grey.channels, 1);
    // libjpeg scales its first luminance entry, 16, by 200 - 2 * 70 = 60 percent: (16 * 60 + 50) /
    // 100 = 10. A quality clamped to 100 would give 1 instead.
    EXPECT_EQ(grey.firstLuminanceQuantizer, 10);  // quality 70

    options.greyJpeg = false;
    ASSERT_TRUE(output(page_, options));
    EXPECT_EQ(readJpeg(path("pg_0003.jpg")).channels, 3);
}

TEST_F(PageOutputTest, NoImageWhenImagesAreIgnored) {
    html::PageOptions options;
    options.writeImages = false;
    ASSERT_TRUE(output(page_, options));
    EXPECT_EQ(filesIn(folder_), std::vector<std::string>{"pg_0003.htm"});
    EXPECT_EQ(readText(path("pg_0003.htm")).find("<img"), std::string::npos);
}

TEST_F(PageOutputTest, PageWithoutImageNamesNoFile) {
    // No raster for a page without area or an unknown format: no image file
    // (and no stray BMP) is left, and the page names no image.
    struct Case {
        int32_t width;
        html::ImagesFormat format;
    };
    for (Case c : {Case{0, html::ImagesFormat::Png}, Case{0, html::ImagesFormat::Bmp},
                   Case{30, static_cast<html::ImagesFormat>(7)}}) {
        SCOPED_TRACE(int(c.format));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        engine::PageContent page = blankPage(c.width, 20);
        html::PageOptions options;
        options.imagesFormat = c.format;
        ASSERT_TRUE(output(page, options));
        EXPECT_EQ(filesIn(folder_), std::vector<std::string>{"pg_0003.htm"});
        // The image tag stays, with an empty source. This differs from ignored images, where no
        // tag is written at all.
        EXPECT_NE(readText(path("pg_0003.htm")).find("src=\"\""), std::string::npos);
    }
}

TEST_F(PageOutputTest, UnwritableFolderFailsBothFiles) {
    // The subfolder is never created, so neither the page nor its image can be opened for writing.
    std::string pagePath = folder_ + "/missing/pg_0001.htm";
    html::PageOptions options;
    html::PageFiles files = html::outputPage(writer_, page_, nullptr, pagePath, options, 1);
    // An output step that created the subfolder itself would show here, since the listing includes
    // folders.
    EXPECT_TRUE(filesIn(folder_).empty());
    ASSERT_FALSE(files.html.ok());
    EXPECT_EQ(files.html.failure().message, "Create file error [" + pagePath + "]! No such file or directory");
    ASSERT_FALSE(files.image.ok());
    EXPECT_EQ(files.image.failure().kind, platform::FailureKind::CannotWrite);
    EXPECT_NE(files.image.failure().message.find(folder_ + "/missing/pg_0001.png"), std::string::npos);
}

TEST_F(PageOutputTest, ImageThatCannotBeWrittenFailsAloneAndThePageNamesNone) {
    // A folder that already has the image's name blocks that one file, while the page beside it
    // can still be written.
    fs::create_directory(path("pg_0003.png"));
    html::PageFiles files = html::outputPage(writer_, page_, nullptr, path("pg_0003.htm"), html::PageOptions{}, 1);
    EXPECT_TRUE(files.html.ok());
    ASSERT_FALSE(files.image.ok());
    // The combined result fails as soon as one of the two files does.
    EXPECT_FALSE(files.ok());
    EXPECT_NE(readText(path("pg_0003.htm")).find("src=\"\""), std::string::npos);
}

TEST_F(PageOutputTest, PageTooLargeForARasterIsAPaintFailure) {
    engine::PageContent huge = blankPage(40000, 20);
    html::PageFiles files = html::outputPage(writer_, huge, nullptr, path("pg_0003.htm"), html::PageOptions{}, 1);
    ASSERT_FALSE(files.image.ok());
    // The failure comes from painting, not from the file, so its kind differs from the CannotWrite
    // of an unwritable folder.
    EXPECT_EQ(files.image.failure().kind, platform::FailureKind::PaintFailed);
    EXPECT_TRUE(files.html.ok());
}

TEST_F(PageOutputTest, ConvertingAgainOverwritesTheImage) {
    html::PageOptions options;
    options.imagesFormat = html::ImagesFormat::Bmp;
    ASSERT_TRUE(output(page_, options));
    engine::PageContent blue = blankPage(30, 20);
    options.htmlBackground = platform::rgbOfColourWord(Blue);
    ASSERT_TRUE(output(blue, options));
    std::vector<uint8_t> bmp = readFileBytes(path("pg_0003.bmp"));
    // The pixels start after 14 bytes of file header and 40 of info header, at offset 54, and are
    // stored blue, green, red. Index 56 is the last one read.
    ASSERT_GT(bmp.size(), 56u);
    // The first page has its black polygon at the left edge, so a file left over from it would
    // hold 0 here.
    EXPECT_EQ(bmp[54], 255);  // blue byte of the first pixel
    EXPECT_EQ(bmp[56], 0);    // red byte
}
