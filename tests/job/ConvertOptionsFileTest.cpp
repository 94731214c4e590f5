/*
 * Checks how conversion options are stored in an INI file and read back, down to the exact text on
 * disk. The tests feed the pair `load` and `save` from both ends: some write raw text and look at
 * the loaded values, others save an options value and look at the file. Loading goes through the
 * fixture over already changed options, so a key that is skipped shows up as a wrong value, and
 * whole option sets are compared as one tuple. A redirected data folder decides which stored
 * passwords can be opened, so it has to stay the same between a save and the load that follows it.
 */
#include "job/ConvertOptionsFile.h"

#include "platform/AppFolders.h"
#include "platform/SecretBox.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

#include <climits>
#include <random>
#include <tuple>

using namespace folivex::job;
using folivex::test::readText;
using folivex::test::ScopedEnvironment;
using folivex::test::ScratchFolder;
using folivex::test::writeText;

namespace {

// Gives the options as one comparable value. `std::tie` holds references, not copies:
// `fields(loaded())` works inside a single EXPECT_EQ because the temporary lives to the end of
// that expression, but keeping the tuple in a variable would leave it dangling. A new option has
// to be added here, or the round-trip tests will not notice when it is lost.
auto fields(const ConvertOptions& o) {
    const folivex::html::PageOptions& p = o.page;
    return std::tie(o.pageRange, o.startPage, o.endPage, o.pageZoom, o.openResult, o.writeLinks, o.useCustomTitle,
                    o.customTitle, p.keywords, p.htmlBackground, p.linkColor, p.visitedLinkColor, p.activeLinkColor,
                    p.frameStructure, p.outputMode, o.bookmarksBackground, o.bookmarkFont, o.bookmarkExpand,
                    o.navigationAlign, o.navigationBackground, p.writeImages, p.imagesFormat, p.jpegQuality, p.greyJpeg,
                    p.backgroundResolution, o.ownerPassword, o.userPassword);
}

// Supplies values that stress the file format as well as differing from defaults: a title with
// "=", ";" and "#" in it, a zoom and a bookmark depth that are plain numbers, and a JPEG quality
// of 250 that must come back unclamped.
ConvertOptions everythingChanged() {
    ConvertOptions o;
    o.pageRange = PageSelection::SelectedPages;
    o.startPage = 3;
    o.endPage = 9;
    o.pageZoom = 10;
    o.openResult = false;
    o.writeLinks = true;
    o.useCustomTitle = true;
    // The literal is split because a hex escape takes every hex digit that follows: unsplit, the
    // "d" of "dition" would be read as part of \xA9.
    o.customTitle = "Annual \xC3\xA9"
                    "dition = 2026; #1";
    o.page.keywords = "a, b";
    o.page.htmlBackground = Rgb{0xDD, 0xEE, 0xFF};
    o.page.linkColor = Rgb{0xFF, 0xFF, 0xFF};
    o.page.visitedLinkColor = Rgb{0, 0, 0};
    o.page.activeLinkColor = Rgb{0x56, 0x34, 0x12};
    o.page.frameStructure = FrameStructure::NoFrames;
    o.page.outputMode = OutputMode::DocumentsByPages;
    o.bookmarksBackground = Rgb{0x03, 0x02, 0x01};
    o.bookmarkFont = BookmarkFont::Geneva;
    o.bookmarkExpand = -12;
    o.navigationAlign = NavigationAlign::Center;
    o.navigationBackground = Rgb{0xEF, 0xCD, 0xAB};
    o.page.writeImages = false;
    o.page.imagesFormat = ImagesFormat::Gif;
    o.page.jpegQuality = 250;
    o.page.greyJpeg = true;
    o.page.backgroundResolution = BackgroundResolution::Double;
    o.ownerPassword = "owner secret";
    o.userPassword = "user secret";
    return o;
}

class ConvertOptionsFileTest : public ::testing::Test {
protected:
    // Declared first because the two members below build their paths from it; members are
    // initialised in order of declaration and destroyed in reverse, so the folder also outlasts
    // them.
    ScratchFolder folder;
    ScopedEnvironment dataHome{"XDG_DATA_HOME", folder.file("data")};
    std::string ini = folder.file("Settings.ini");

    // Loads over changed values instead of a fresh object. If `load` left out Start Page, for
    // example, the result would hold 3 and not the default 1.
    ConvertOptions loaded() {
        ConvertOptions options = everythingChanged();  // every field must be overwritten
        load(options, ini);
        return options;
    }
};

TEST_F(ConvertOptionsFileTest, NoFileGivesEveryDefault) {
    EXPECT_EQ(fields(loaded()), fields(ConvertOptions{}));
    // The comparison above would hold for whatever defaults the struct has, so the ones that
    // matter are pinned here by value.
    const ConvertOptions defaults;
    EXPECT_EQ(defaults.pageRange, PageSelection::AllPages);
    EXPECT_EQ(defaults.pageZoom, 0);
    EXPECT_EQ(defaults.page.frameStructure, FrameStructure::FramesWithPageIndex);
    EXPECT_EQ(defaults.page.imagesFormat, ImagesFormat::Png);
    EXPECT_FALSE(defaults.writeLinks);
    EXPECT_TRUE(defaults.page.writeImages);
    EXPECT_TRUE(defaults.openResult);
    EXPECT_EQ(folivex::platform::colourWordOf(defaults.page.htmlBackground), 0xFFFFFFu);
}

TEST_F(ConvertOptionsFileTest, SavingDefaultsWritesTheWholeFileInOrder) {
    EXPECT_TRUE(save(ConvertOptions{}, ini));
    // Pins sections, keys and order to the letter, including "Ower Password", the key the password
    // is also loaded from. Colours are decimal words with the first component in the lowest byte:
    // Active Links=255 is {255, 0, 0}, and Links=16711731 is 0xFF0033, that is {0x33, 0, 0xFF}.
    // Open Result=0 stands for the default `true`.
    EXPECT_EQ(readText(ini), "[Output General]\n"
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
                             "Use PDF Fonts=1\n"
                             "\n"
                             "[Output Images]\n"
                             "IgnoreImages=1\n"
                             "Images Format=0\n"
                             "Jpeg Quality=70\n"
                             "Jpeg Gray Scale=1\n"
                             "Background Resolution=0\n"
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
    // The leading newline keeps "Visited Links=" and "Active Links=" from matching. Two lines
    // down, {0xDD, 0xEE, 0xFF} becomes 0xFFEEDD, which is 16772829.
    EXPECT_NE(text.find("\nLinks=16777215\n"), std::string::npos);
    EXPECT_NE(text.find("Visited Links=0\n"), std::string::npos);
    EXPECT_NE(text.find("Html Background=16772829\n"), std::string::npos);
    // Both passwords contain this word and no other field does, so one search covers the two.
    EXPECT_EQ(text.find("secret"), std::string::npos);
    EXPECT_NE(text.find("Ower Password=fvx1:"), std::string::npos);
    EXPECT_NE(text.find("User Password=fvx1:"), std::string::npos);

    ConvertOptions cleared = changed;  // clearing a password empties it in the file
    cleared.userPassword.clear();
    EXPECT_TRUE(save(cleared, ini));
    EXPECT_NE(readText(ini).find("User Password=\n"), std::string::npos);
    EXPECT_EQ(loaded().userPassword, "");
}

// Covers both sides of the limit: 2000 bytes come back as 1023, while exactly 1023 come back
// untouched. For the password the limit has to apply to the clear text, since a sealed text cut
// short could not be opened again.
TEST_F(ConvertOptionsFileTest, LongTextsAreCutTo1023Bytes) {
    ConvertOptions options;
    options.customTitle = std::string(2000, 't');
    options.page.keywords = std::string(1023, 'k');
    options.ownerPassword = std::string(1500, 'p');
    EXPECT_TRUE(save(options, ini));
    ConvertOptions back = loaded();
    EXPECT_EQ(back.customTitle, std::string(1023, 't'));
    EXPECT_EQ(back.page.keywords, options.page.keywords);
    EXPECT_EQ(back.ownerPassword, std::string(1023, 'p'));
}

TEST_F(ConvertOptionsFileTest, SectionAndKeyNamesMatchWithoutRegardToCase) {
    writeText(ini, "[OUTPUT GENERAL]\npage range=1\nEND PAGE=12\n[output html]\ncustom title=Lower\n"
                   "[pdf security]\nower password=clear\n");
    ConvertOptions options = loaded();
    EXPECT_EQ(options.pageRange, PageSelection::SelectedPages);
    EXPECT_EQ(options.endPage, 12);
    EXPECT_EQ(options.customTitle, "Lower");
    EXPECT_EQ(options.ownerPassword, "clear");
    // Saving updates the file that is there: values go into the sections found under their own
    // spelling, and no second "[Output General]" is added beside "[OUTPUT GENERAL]".
    EXPECT_TRUE(save(options, ini));
    EXPECT_EQ(readText(ini).find("[Output General]"), std::string::npos);  // existing sections reused
    EXPECT_EQ(fields(loaded()), fields(options));
}

// Each yes/no keeps its stored meaning: 0 is "Yes" for Open Result and
// grey for Jpeg Gray Scale, 1 gives links and images.
TEST_F(ConvertOptionsFileTest, StoredZeroAndOneMeanWhatTheyAlwaysMeant) {
    writeText(ini, "[Output General]\nOpen Result=0\nHyperlinks=1\n[Output Html]\nOutput Title=1\n"
                   "[Output Images]\nIgnoreImages=0\nJpeg Gray Scale=0\n");
    ConvertOptions options = loaded();
    EXPECT_TRUE(options.openResult);
    EXPECT_TRUE(options.writeLinks);
    EXPECT_TRUE(options.useCustomTitle);
    EXPECT_FALSE(options.page.writeImages);
    EXPECT_TRUE(options.page.greyJpeg);

    // The opposite values, so that a reader which ignores the file and gives a fixed answer cannot
    // pass both halves.
    writeText(ini, "[Output General]\nOpen Result=1\nHyperlinks=0\n[Output Html]\nOutput Title=0\n"
                   "[Output Images]\nIgnoreImages=1\nJpeg Gray Scale=1\n");
    options = loaded();
    EXPECT_FALSE(options.openResult);
    EXPECT_FALSE(options.writeLinks);
    EXPECT_FALSE(options.useCustomTitle);
    EXPECT_TRUE(options.page.writeImages);
    EXPECT_FALSE(options.page.greyJpeg);
}

// A stored choice outside its list counts as the nearest end of the list,
// and is written back as that choice.
TEST_F(ConvertOptionsFileTest, ChoicesOutsideTheirListTakeTheNearestEnd) {
    struct Case {
        const char* section;
        const char* key;
        const char* stored;
        const char* written;
    };
    // The upper ends follow from the length of each list: Frame Structure has three choices, so 9
    // becomes 2, and Images Format has four, so 4, just one past the end, becomes 3. Yes/no keys
    // follow the same rule, which makes Hyperlinks=-1 a 0 and not a "true" for being non-zero.
    const Case cases[] = {
        {"Output General", "Page Range", "7", "1"},
        {"Output General", "Page Range", "-3", "0"},
        {"Output General", "Open Result", "5", "1"},
        {"Output General", "Hyperlinks", "-1", "0"},
        {"Output Html", "Output Title", "2", "1"},
        {"Output Html", "Frame Structure", "9", "2"},
        {"Output Html", "Frame Structure", "-1", "0"},
        {"Output Html", "Output Mode", "3", "1"},
        {"Output Html", "Bookmark Font", "12", "4"},
        {"Output Html", "Navigation Align", "-8", "0"},
        {"Output Images", "IgnoreImages", "2", "1"},
        {"Output Images", "Images Format", "4", "3"},
        {"Output Images", "Jpeg Gray Scale", "-2", "0"},
        {"Output Images", "Background Resolution", "2", "1"},
        {"Output Images", "Background Resolution", "-1", "0"},
    };
    for (const Case& c : cases) {
        writeText(ini, std::string("[") + c.section + "]\n" + c.key + "=" + c.stored + "\n");
        EXPECT_TRUE(save(loaded(), ini));
        // Newlines on both sides make the match a whole line, so an expected "=1" is not satisfied
        // by "=12".
        EXPECT_NE(readText(ini).find(std::string("\n") + c.key + "=" + c.written + "\n"), std::string::npos)
            << c.key << " " << c.stored;
    }
    // The loop sees only numbers; these checks tie the ends of the lists to their enumerators.
    writeText(ini, "[Output Html]\nFrame Structure=9\n[Output Images]\nImages Format=-4\n");
    EXPECT_EQ(loaded().page.frameStructure, FrameStructure::NoFrames);
    EXPECT_EQ(loaded().page.imagesFormat, ImagesFormat::Png);
    writeText(ini, "[Output Images]\nBackground Resolution=1\n");
    EXPECT_EQ(loaded().page.backgroundResolution, BackgroundResolution::Double);
}

// Unlike the choices above, this value has no list to be held to: negative numbers and the largest
// 32-bit integer must come back exactly as stored.
TEST_F(ConvertOptionsFileTest, BookmarkExpandSurvivesLoadAndSave) {
    for (const char* stored : {"0", "1", "-5", "2147483647"}) {
        writeText(ini, std::string("[Output Html]\nBookmark Expand=") + stored + "\n");
        ConvertOptions options = loaded();
        EXPECT_TRUE(save(options, ini));
        EXPECT_NE(readText(ini).find(std::string("\nBookmark Expand=") + stored + "\n"), std::string::npos) << stored;
    }
}

TEST_F(ConvertOptionsFileTest, ClearTextPasswordIsReadThenRewrittenProtected) {
    // Only "fvx1:" with its colon marks a sealed password. The second value starts almost the same
    // way, yet must be taken as clear text.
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

// An empty password means two things to `save`. Where the stored one can be opened, empty clears
// it, as the round-trip test shows; where it cannot be opened, the stored text must survive, or
// just opening and saving the settings under another data folder would destroy it.
TEST_F(ConvertOptionsFileTest, PasswordSealedForAnotherUserLoadsEmptyAndIsKept) {
    std::string sealedElsewhere;
    {
        // Seals the text while the data folder points elsewhere. The block ends before the load,
        // which therefore runs with the fixture's own data folder and cannot open it.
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
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(11);
    std::string binary(8192, '\0');
    for (char& c : binary) c = static_cast<char>(random());
    const std::string duplicates = "[Output General]\nEnd Page=5\nEnd Page=6\n[Output General]\nEnd Page=7\n";
    const std::string absurd =
        "[Output General]\nStart Page=99999999999999999999\nEnd Page=-99999999999999999999\n"
        "[Output Html]\nLinks=4294967295\nHtml Background=junk\n[Output Images]\nJpeg Quality=-70%\n";
    // A value of 2 MiB, then a line of 1 MiB made of "=" alone. The title after them must still be
    // found, so an overlong line may not end the reading or spill into the next one.
    const std::string overlong = "[Output Html]\nKeywords=" + std::string(1 << 21, 'k') + "\n" +
                                 std::string(1 << 20, '=') + "\nCustom Title=T\n";

    // Whatever the first load makes of the content, saving it and loading again must give the same
    // options.
    for (const std::string& content : {binary, duplicates, absurd, overlong}) {
        writeText(ini, content);
        ConvertOptions options = loaded();
        EXPECT_TRUE(save(options, ini));
        EXPECT_EQ(fields(loaded()), fields(options));
    }
    writeText(ini, duplicates);
    // The first entry wins, within a section and across repeated ones: 5, not 6 or 7.
    EXPECT_EQ(loaded().endPage, 5);
    writeText(ini, absurd);
    ConvertOptions options = loaded();
    // Numbers too large for 32 bits stop at the nearest limit and do not wrap.
    EXPECT_EQ(options.startPage, INT32_MAX);
    EXPECT_EQ(options.endPage, INT32_MIN);
    EXPECT_EQ(options.page.linkColor, folivex::platform::rgbOfColourWord(INT32_MAX));  // its RGB part
    // A key that is present without a number reads as 0, not as the default, which would be
    // 16777215 here. "-70%" below gives its leading number, and no range is applied to it.
    EXPECT_EQ(folivex::platform::colourWordOf(options.page.htmlBackground), 0u);
    EXPECT_EQ(options.page.jpegQuality, -70);
    writeText(ini, overlong);
    EXPECT_EQ(loaded().page.keywords, std::string(1023, 'k'));
    EXPECT_EQ(loaded().customTitle, "T");
}

TEST_F(ConvertOptionsFileTest, UnwritableFolderLosesNothingAndReportsNothing) {
    writeText(folder.file("not a folder"), "x");
    // A path that runs through a regular file cannot be created whatever rights the process has,
    // so this fails even for root, where a read-only folder would not.
    const std::string blocked = folder.file("not a folder/Settings.ini");
    const ConvertOptions options = everythingChanged();
    const ConvertOptions copy = options;
    // The failure may show only in the returned status: nothing is printed, and the caller's
    // options stay as they were.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(save(options, blocked));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(fields(options), fields(copy));
    EXPECT_EQ(readText(folder.file("not a folder")), "x");
}

TEST_F(ConvertOptionsFileTest, SettingsFileSitsInTheSettingsFolderWhichSaveCreates) {
    // The "images" folder next to the executable is what makes the settings path resolve to that
    // folder.
    std::filesystem::create_directory(folder.file("images"));  // a self-contained copy
    folivex::platform::overrideExecutableFolder(folder.path());
    EXPECT_EQ(settingsFilePath(), folder.path() + "/Settings.ini");
    // The override would otherwise carry over into later tests in this process. The check before
    // it is an EXPECT, which does not return on failure, so this line is always reached.
    folivex::platform::overrideExecutableFolder("");

    // Neither "config" nor "config/folivex" exists yet, so `save` has to create both levels.
    const std::string nested = folder.file("config/folivex/Settings.ini");
    EXPECT_TRUE(save(ConvertOptions{}, nested));
    ConvertOptions options = everythingChanged();
    load(options, nested);
    EXPECT_EQ(fields(options), fields(ConvertOptions{}));
}

}  // namespace

// A disk that fills while the file is written (here: a file size limit)
// fails the save and leaves the good file as it was, with nothing beside it.
TEST_F(ConvertOptionsFileTest, AFailedSaveLeavesTheOldFileWhole) {
    ASSERT_TRUE(save(ConvertOptions{}, ini));
    const std::string good = readText(ini);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // By default SIGXFSZ ends the process. Once it is ignored, a write past the limit fails with
    // an error that `save` can report.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = old;
    // Only the soft limit is lowered, which lets the process raise it again. The new text passes
    // 64 bytes in its fifth line: 54 bytes up to End Page=9, then 13 for Page Zoom=10.
    tiny.rlim_cur = 64;
    setrlimit(RLIMIT_FSIZE, &tiny);
    folivex::platform::Status saved = save(everythingChanged(), ini);
    // Restored before any check can return early or print, as output sent to a file would hit the
    // limit too. The limit goes back before the signal handler, so no write can meet the default
    // action in between.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    // An ASSERT, because `failure()` is read next and needs a failed status.
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.failure().kind, folivex::platform::FailureKind::CannotWrite);
    EXPECT_NE(saved.failure().message.find(ini), std::string::npos);
    EXPECT_EQ(readText(ini), good);
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        // `rfind` with position 0 tests for a prefix. It catches leftovers named after the
        // settings file and passes over other entries, such as the data folder.
        if (entry.path().filename().string().rfind("Settings.ini", 0) == 0) {
            EXPECT_EQ(entry.path().string(), ini) << "left beside it";
        }
    }
}
