#include "job/ConvertOptionsFile.h"

#include "platform/AppFolders.h"
#include "platform/SecretBox.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <tuple>

using namespace folivex::job;
using folivex::test::readText;
using folivex::test::ScopedEnvironment;
using folivex::test::ScratchFolder;
using folivex::test::writeText;

namespace {

auto fields(const ConvertOptions& o) {
    return std::tie(o.pageRange, o.startPage, o.endPage, o.pageZoom, o.openResult, o.hyperlinks, o.outputTitle,
                    o.customTitle, o.keywords, o.htmlBackground, o.linkColor, o.visitedLinkColor, o.activeLinkColor,
                    o.frameStructure, o.outputMode, o.bookmarksBackground, o.bookmarkFont, o.bookmarkExpand,
                    o.navigationAlign, o.navigationBackground, o.ignoreImages, o.imagesFormat, o.jpegQuality,
                    o.jpegGrayScale, o.ownerPassword, o.userPassword);
}

ConvertOptions everythingChanged() {
    ConvertOptions o;
    o.pageRange = 1;
    o.startPage = 3;
    o.endPage = 9;
    o.pageZoom = 10;
    o.openResult = 1;
    o.hyperlinks = 1;
    o.outputTitle = 1;
    o.customTitle = "Annual \xC3\xA9" "dition = 2026; #1";
    o.keywords = "a, b";
    o.htmlBackground = 0x00FFEEDD;
    o.linkColor = 0xFFFFFFFF;  // stored as -1
    o.visitedLinkColor = 0;
    o.activeLinkColor = 0x123456;
    o.frameStructure = NoFrames;
    o.outputMode = DocumentsByPages;
    o.bookmarksBackground = 0x010203;
    o.bookmarkFont = 4;
    o.bookmarkExpand = -12;
    o.navigationAlign = 2;
    o.navigationBackground = 0xABCDEF;
    o.ignoreImages = 0;
    o.imagesFormat = ImagesGif;
    o.jpegQuality = 250;
    o.jpegGrayScale = 0;
    o.ownerPassword = "owner secret";
    o.userPassword = "user secret";
    return o;
}

class ConvertOptionsFileTest : public ::testing::Test {
protected:
    ScratchFolder folder;
    ScopedEnvironment dataHome{"XDG_DATA_HOME", folder.file("data")};
    std::string ini = folder.file("Settings.ini");

    ConvertOptions loaded() {
        ConvertOptions options = everythingChanged();  // every field must be overwritten
        load(options, ini);
        return options;
    }
};

TEST_F(ConvertOptionsFileTest, NoFileGivesEveryDefault) {
    EXPECT_EQ(fields(loaded()), fields(ConvertOptions{}));
    const ConvertOptions defaults;
    EXPECT_EQ(defaults.pageRange, 0);
    EXPECT_EQ(defaults.pageZoom, 0);
    EXPECT_EQ(defaults.frameStructure, FramesWithPageIndex);
    EXPECT_EQ(defaults.imagesFormat, ImagesPng);
    EXPECT_EQ(defaults.hyperlinks, 0);
    EXPECT_EQ(defaults.htmlBackground, 0xFFFFFFu);
}

TEST_F(ConvertOptionsFileTest, SavingDefaultsWritesTheWholeFileInOrder) {
    EXPECT_TRUE(save(ConvertOptions{}, ini));
    EXPECT_EQ(readText(ini),
              "[Output General]\n"
              "Page Range=0\n"
              "Start Page=1\n"
              "End Page=1000\n"
              "Page Zoom=0\n"
              "Open Result=0\n"
              "Hyperlinks=0\n"
              "\n"
              "[Output Html]\n"
              "Output Title=0\n"
              "Custom Title=PDF Document Title\n"
              "Keywords=\n"
              "Html Background=16777215\n"
              "Links=16711731\n"
              "Visited Links=16711884\n"
              "Active Links=255\n"
              "Frame Structure=0\n"
              "Output Mode=0\n"
              "Bookmarks Background=16777215\n"
              "Bookmark Font=0\n"
              "Bookmark Expand=0\n"
              "Navigation Align=0\n"
              "Navigation Background=16777215\n"
              "\n"
              "[Output Images]\n"
              "IgnoreImages=1\n"
              "Images Format=0\n"
              "Jpeg Quality=70\n"
              "Jpeg Gray Scale=1\n"
              "\n"
              "[PDF Security]\n"
              "Ower Password=\n"
              "User Password=\n");
    EXPECT_FALSE(std::filesystem::exists(folivex::platform::userDataFolder()));  // no key for no password
}

TEST_F(ConvertOptionsFileTest, EveryFieldRoundTripsAndPasswordsStayHidden) {
    const ConvertOptions changed = everythingChanged();
    EXPECT_TRUE(save(changed, ini));
    EXPECT_EQ(fields(loaded()), fields(changed));

    const std::string text = readText(ini);
    EXPECT_NE(text.find("Links=-1\n"), std::string::npos);
    EXPECT_EQ(text.find("secret"), std::string::npos);
    EXPECT_NE(text.find("Ower Password=fvx1:"), std::string::npos);
    EXPECT_NE(text.find("User Password=fvx1:"), std::string::npos);

    ConvertOptions cleared = changed;  // clearing a password empties it in the file
    cleared.userPassword.clear();
    save(cleared, ini);
    EXPECT_NE(readText(ini).find("User Password=\n"), std::string::npos);
    EXPECT_EQ(loaded().userPassword, "");
}

TEST_F(ConvertOptionsFileTest, LongTextsAreCutTo1023Bytes) {
    ConvertOptions options;
    options.customTitle = std::string(2000, 't');
    options.keywords = std::string(1023, 'k');
    options.ownerPassword = std::string(1500, 'p');
    save(options, ini);
    ConvertOptions back = loaded();
    EXPECT_EQ(back.customTitle, std::string(1023, 't'));
    EXPECT_EQ(back.keywords, options.keywords);
    EXPECT_EQ(back.ownerPassword, std::string(1023, 'p'));
}

TEST_F(ConvertOptionsFileTest, SectionAndKeyNamesMatchWithoutRegardToCase) {
    writeText(ini, "[OUTPUT GENERAL]\npage range=1\nEND PAGE=12\n[output html]\ncustom title=Lower\n"
                   "[pdf security]\nower password=clear\n");
    ConvertOptions options = loaded();
    EXPECT_EQ(options.pageRange, 1);
    EXPECT_EQ(options.endPage, 12);
    EXPECT_EQ(options.customTitle, "Lower");
    EXPECT_EQ(options.ownerPassword, "clear");
    save(options, ini);
    EXPECT_EQ(readText(ini).find("[Output General]"), std::string::npos);  // existing sections reused
    EXPECT_EQ(fields(loaded()), fields(options));
}

TEST_F(ConvertOptionsFileTest, BookmarkExpandSurvivesLoadAndSave) {
    for (const char* stored : {"0", "1", "-5", "2147483647"}) {
        writeText(ini, std::string("[Output Html]\nBookmark Expand=") + stored + "\n");
        ConvertOptions options = loaded();
        save(options, ini);
        EXPECT_NE(readText(ini).find(std::string("\nBookmark Expand=") + stored + "\n"), std::string::npos) << stored;
    }
}

TEST_F(ConvertOptionsFileTest, ClearTextPasswordIsReadThenRewrittenProtected) {
    writeText(ini, "[PDF Security]\nOwer Password=hunter2\nUser Password=fvx1 is not a mark\n");
    ConvertOptions options = loaded();
    EXPECT_EQ(options.ownerPassword, "hunter2");
    EXPECT_EQ(options.userPassword, "fvx1 is not a mark");
    EXPECT_TRUE(save(options, ini));
    EXPECT_EQ(readText(ini).find("hunter2"), std::string::npos);
    EXPECT_EQ(readText(ini).find("is not a mark"), std::string::npos);
    EXPECT_EQ(loaded().ownerPassword, "hunter2");
    EXPECT_EQ(loaded().userPassword, "fvx1 is not a mark");
}

TEST_F(ConvertOptionsFileTest, PasswordSealedForAnotherUserLoadsEmptyAndIsKept) {
    std::string sealedElsewhere;
    {
        ScratchFolder otherData;
        ScopedEnvironment otherUser("XDG_DATA_HOME", otherData.path());
        sealedElsewhere = *folivex::platform::protectSecret("theirs");
    }
    writeText(ini, "[PDF Security]\nOwer Password=" + sealedElsewhere + "\nUser Password=fvx1:garbage\n");
    ConvertOptions options = loaded();
    EXPECT_EQ(options.ownerPassword, "");
    EXPECT_EQ(options.userPassword, "");

    EXPECT_TRUE(save(options, ini));
    EXPECT_NE(readText(ini).find("Ower Password=" + sealedElsewhere + "\n"), std::string::npos);
    EXPECT_NE(readText(ini).find("User Password=fvx1:garbage\n"), std::string::npos);

    options.ownerPassword = "mine";  // a new value replaces it
    EXPECT_TRUE(save(options, ini));
    EXPECT_EQ(readText(ini).find(sealedElsewhere), std::string::npos);
    EXPECT_EQ(loaded().ownerPassword, "mine");
}

TEST_F(ConvertOptionsFileTest, BadFilesLoadWithoutHarm) {
    std::mt19937 random(11);
    std::string binary(8192, '\0');
    for (char& c : binary) c = static_cast<char>(random());
    const std::string duplicates = "[Output General]\nEnd Page=5\nEnd Page=6\n[Output General]\nEnd Page=7\n";
    const std::string absurd =
        "[Output General]\nStart Page=99999999999999999999\nEnd Page=-99999999999999999999\n"
        "[Output Html]\nLinks=4294967295\nHtml Background=junk\n[Output Images]\nJpeg Quality=-70%\n";
    const std::string overlong = "[Output Html]\nKeywords=" + std::string(1 << 21, 'k') + "\n" +
                                 std::string(1 << 20, '=') + "\nCustom Title=T\n";

    for (const std::string& content : {binary, duplicates, absurd, overlong}) {
        writeText(ini, content);
        ConvertOptions options = loaded();
        EXPECT_TRUE(save(options, ini));
        EXPECT_EQ(fields(loaded()), fields(options));
    }
    writeText(ini, duplicates);
    EXPECT_EQ(loaded().endPage, 5);
    writeText(ini, absurd);
    ConvertOptions options = loaded();
    EXPECT_EQ(options.startPage, INT32_MAX);
    EXPECT_EQ(options.endPage, INT32_MIN);
    EXPECT_EQ(options.linkColor, static_cast<uint32_t>(INT32_MAX));
    EXPECT_EQ(options.htmlBackground, 0u);
    EXPECT_EQ(options.jpegQuality, -70);
    writeText(ini, overlong);
    EXPECT_EQ(loaded().keywords, std::string(1023, 'k'));
    EXPECT_EQ(loaded().customTitle, "T");
}

TEST_F(ConvertOptionsFileTest, UnwritableFolderLosesNothingAndReportsNothing) {
    writeText(folder.file("not a folder"), "x");
    const std::string blocked = folder.file("not a folder/Settings.ini");
    const ConvertOptions options = everythingChanged();
    const ConvertOptions copy = options;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(save(options, blocked));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(fields(options), fields(copy));
    EXPECT_EQ(readText(folder.file("not a folder")), "x");
}

TEST_F(ConvertOptionsFileTest, SettingsFileSitsInTheSettingsFolderWhichSaveCreates) {
    folivex::platform::overrideExecutableFolder(folder.path());
    EXPECT_EQ(settingsFilePath(), folder.path() + "/Settings.ini");
    folivex::platform::overrideExecutableFolder("");

    const std::string nested = folder.file("config/folivex/Settings.ini");
    EXPECT_TRUE(save(ConvertOptions{}, nested));
    ConvertOptions options = everythingChanged();
    load(options, nested);
    EXPECT_EQ(fields(options), fields(ConvertOptions{}));
}

}  // namespace
