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

class RecordingNotifier : public platform::UserNotifier {
public:
    void showMessage(const std::string& text) override { messages.push_back(text); }
    std::vector<std::string> messages;
};

std::string readText(const std::string& path) {
    std::vector<uint8_t> bytes = readFileBytes(path);
    return {bytes.begin(), bytes.end()};
}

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
        addPolygon(page_, {{0, 0}, {10, 0}, {10, 20}, {0, 20}}, Black);
        addText(page_, u"A", 12, 15, 12, 0, Black);
    }
    std::string path(const std::string& name) const { return folder_ + "/" + name; }
    int output(engine::PageContent* page, const html::PageOptions& options) {
        return html::outputPage(writer_, page, nullptr, path("pg_0003.htm"), options, 1);
    }

    std::string folder_;
    engine::PageContent page_;
    RecordingNotifier notifier_;
    html::PageHtmlWriter writer_{notifier_};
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
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        engine::PageContent page = blankPage(30, 20);
        html::PageOptions options;
        options.imagesFormat = c.format;
        ASSERT_EQ(output(&page, options), 1);
        std::vector<std::string> expected{"pg_0003.htm", c.name};
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(filesIn(folder_), expected);
        std::vector<uint8_t> bytes = readFileBytes(path(c.name));
        ASSERT_GE(bytes.size(), c.magic.size());
        EXPECT_TRUE(std::equal(c.magic.begin(), c.magic.end(), bytes.begin()));
        EXPECT_NE(readText(path("pg_0003.htm")).find(std::string("src=\"") + c.name + "\""), std::string::npos);
    }
}

TEST_F(PageOutputTest, PngImageShowsThePageBackground) {
    html::PageOptions options;
    options.htmlBackground = platform::rgbOfColourWord(Red);
    ASSERT_EQ(output(&page_, options), 1);
    DecodedImage image = readPng(path("pg_0003.png"));
    ASSERT_TRUE(image.ok);
    EXPECT_EQ(image.width, 30);
    EXPECT_EQ(image.height, 20);
    EXPECT_EQ(image.at(5, 10), 0u);
    EXPECT_EQ(image.at(20, 10), 0xFF0000u);  // the horizontal text is left to the HTML
}

TEST_F(PageOutputTest, JpegTakesTheLowByteOfTheQualityAndGreyWhenAsked) {
    html::PageOptions options;
    options.imagesFormat = html::ImagesFormat::Jpg;
    options.jpegQuality = 256 + 70;
    options.greyJpeg = true;  // shown as "True"
    ASSERT_EQ(output(&page_, options), 1);
    DecodedImage grey = readJpeg(path("pg_0003.jpg"));
    EXPECT_EQ(grey.channels, 1);
    EXPECT_EQ(grey.firstLuminanceQuantizer, 10);  // quality 70

    options.greyJpeg = false;
    ASSERT_EQ(output(&page_, options), 1);
    EXPECT_EQ(readJpeg(path("pg_0003.jpg")).channels, 3);
}

TEST_F(PageOutputTest, NoImageWhenImagesAreIgnored) {
    html::PageOptions options;
    options.writeImages = false;
    ASSERT_EQ(output(&page_, options), 1);
    EXPECT_EQ(filesIn(folder_), std::vector<std::string>{"pg_0003.htm"});
    EXPECT_EQ(readText(path("pg_0003.htm")).find("<img"), std::string::npos);
}

TEST_F(PageOutputTest, NoPageDoesNothing) {
    EXPECT_EQ(output(nullptr, html::PageOptions{}), -1);
    EXPECT_TRUE(filesIn(folder_).empty());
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
        ASSERT_EQ(output(&page, options), 1);
        EXPECT_EQ(filesIn(folder_), std::vector<std::string>{"pg_0003.htm"});
        EXPECT_NE(readText(path("pg_0003.htm")).find("src=\"\""), std::string::npos);
    }
}

TEST_F(PageOutputTest, UnwritableFolderStillReachesTheWriter) {
    std::string pagePath = folder_ + "/missing/pg_0001.htm";
    html::PageOptions options;
    EXPECT_EQ(html::outputPage(writer_, &page_, nullptr, pagePath, options, 1), 1);
    EXPECT_TRUE(filesIn(folder_).empty());
    EXPECT_EQ(notifier_.messages, std::vector<std::string>{"Create file error [" + pagePath + "]!"});
}

TEST_F(PageOutputTest, ConvertingAgainOverwritesTheImage) {
    html::PageOptions options;
    options.imagesFormat = html::ImagesFormat::Bmp;
    ASSERT_EQ(output(&page_, options), 1);
    engine::PageContent blue = blankPage(30, 20);
    options.htmlBackground = platform::rgbOfColourWord(Blue);
    ASSERT_EQ(output(&blue, options), 1);
    std::vector<uint8_t> bmp = readFileBytes(path("pg_0003.bmp"));
    ASSERT_GT(bmp.size(), 56u);
    EXPECT_EQ(bmp[54], 255);  // blue byte of the first pixel
    EXPECT_EQ(bmp[56], 0);    // red byte
}
