/*
 * Pins down how settings are read from and written to an ini file: lookup with a fallback, text
 * cut to a buffer size, number parsing, and edits that leave the other lines alone. The functions
 * take the path on each call, so a test can write a file by hand, call them, and compare the
 * resulting bytes. Reading never reports an error but gives the fallback; writing returns whether
 * it succeeded.
 */
#include "platform/ProfileFile.h"

#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <random>

using namespace folivex::platform;
using folivex::test::readText;
using folivex::test::ScratchFolder;
using folivex::test::writeText;

namespace {

class ProfileFileTest : public ::testing::Test {
protected:
    // Must stay declared before ini, whose initializer asks it for the path.
    ScratchFolder folder;
    std::string ini = folder.file("Settings.ini");

    std::string readString(const std::string& section, const std::string& key, int bufferSize = 1024) {
        return readProfileString(ini, section, key, "<none>", bufferSize);
    }
};

TEST_F(ProfileFileTest, MissingFileSectionOrKeyGivesTheFallback) {
    EXPECT_EQ(readProfileInt(ini, "Output General", "End Page", 1000), 1000);
    EXPECT_EQ(readString("Output Html", "Custom Title"), "<none>");
    // The fallback is cut like a stored value: a buffer of 4 leaves 3 bytes, "PDF".
    EXPECT_EQ(readProfileString(ini, "A", "B", "PDF Document Title", 4), "PDF");

    writeText(ini, "[Other]\nEnd Page=5\n[Output General]\nStart Page=2\n");
    // End Page exists, but under [Other]; a key counts only within its own section.
    EXPECT_EQ(readProfileInt(ini, "Output General", "End Page", 1000), 1000);
    EXPECT_EQ(readProfileInt(ini, "Missing", "Start Page", 7), 7);
    EXPECT_EQ(readProfileInt(ini, "Output General", "Start Page", 7), 2);
}

TEST_F(ProfileFileTest, WritingIntoAMissingFileCreatesSectionAndKey) {
    EXPECT_TRUE(writeProfileString(ini, "Output General", "Page Range", "0"));
    EXPECT_EQ(readText(ini), "[Output General]\nPage Range=0\n");
    EXPECT_TRUE(writeProfileString(ini, "Output General", "Start Page", "1"));
    EXPECT_TRUE(writeProfileString(ini, "PDF Security", "User Password", ""));
    EXPECT_TRUE(writeProfileString(ini, "Output General", "Page Range", "1"));
    // Page Range was replaced in place, Start Page went to the end of its section although another
    // section was written later, and a blank line separates the new section.
    EXPECT_EQ(readText(ini), "[Output General]\nPage Range=1\nStart Page=1\n\n[PDF Security]\nUser Password=\n");
    EXPECT_EQ(readString("PDF Security", "User Password"), "");
}

TEST_F(ProfileFileTest, NamesMatchWithoutRegardToCase) {
    writeText(ini, "[output html]\ncustom title=Lower\n");
    EXPECT_EQ(readString("Output Html", "Custom Title"), "Lower");
    EXPECT_TRUE(writeProfileString(ini, "OUTPUT HTML", "Custom TITLE", "Upper"));
    // The section header keeps its old spelling, while the key line is rewritten with the
    // caller's.
    EXPECT_EQ(readText(ini), "[output html]\nCustom TITLE=Upper\n");
    EXPECT_EQ(readString("Output Html", "Custom Title"), "Upper");
}

TEST_F(ProfileFileTest, TextIsCutToOneByteLessThanTheBuffer) {
    const std::string forty(40, 'x');
    writeProfileString(ini, "FontNameMapping", "Face", forty);
    // One byte is set aside for a terminator, so 32 leaves 31 and 41 just holds all 40. Sizes 1
    // and 0 both give empty text.
    EXPECT_EQ(readString("FontNameMapping", "Face", 32), std::string(31, 'x'));
    EXPECT_EQ(readString("FontNameMapping", "Face", 41), forty);
    EXPECT_EQ(readString("FontNameMapping", "Face", 1), "");
    EXPECT_EQ(readString("FontNameMapping", "Face", 0), "");

    // A multi-byte character that does not fit whole is left out.
    writeProfileString(ini, "FontNameMapping", "Wide",
                       std::string(30, 'a') + "\xC3\xA9"
                                              "b");
    // Size 32 leaves 31 bytes: 30 letters and half of the two-byte character, which is dropped.
    // Size 33 leaves 32, so the character fits and the b after it does not.
    EXPECT_EQ(readString("FontNameMapping", "Wide", 32), std::string(30, 'a'));
    EXPECT_EQ(readString("FontNameMapping", "Wide", 33), std::string(30, 'a') + "\xC3\xA9");
}

TEST_F(ProfileFileTest, IntegerIsTheDecimalNumberAtTheStartOfTheValue) {
    // Parsing takes an optional sign and digits and stops at the first other character, so "0x10"
    // gives 0. Numbers beyond 32 bits stop at the nearest limit instead of wrapping round.
    struct Case {
        const char* stored;
        int32_t expected;
    } cases[] = {
        {"42", 42},
        {"16777215", 16777215},
        {"-7 pages", -7},
        {"+5", 5},
        {"12abc", 12},
        {"abc", 0},
        {"0x10", 0},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"99999999999999999999999999", INT32_MAX},
        {"-99999999999999999999999999", INT32_MIN},
    };
    for (const Case& c : cases) {
        writeProfileString(ini, "S", "K", c.stored);
        // The fallback 333 differs from each expected number, so "abc" giving 0 shows that text
        // without digits does not count as missing.
        EXPECT_EQ(readProfileInt(ini, "S", "K", 333), c.expected) << c.stored;
    }
    // An empty value does count as missing for a number, although a string read returns it as "".
    writeProfileString(ini, "S", "K", "");
    EXPECT_EQ(readProfileInt(ini, "S", "K", 333), 333);
}

TEST_F(ProfileFileTest, CommentsBlankLinesAndOtherLinesSurviveAWrite) {
    const std::string before = "; settings of the converter\n"
                               "\n"
                               "[Tips]\n"
                               "# shown at start\n"
                               "StartUp=1\n"
                               "   Odd Line Without Equals\n"
                               "\n"
                               "[Output General]\n"
                               "Page Range = 0\n"
                               "End Page=1000\n"
                               "; trailing comment\n";
    writeText(ini, before);
    EXPECT_TRUE(writeProfileString(ini, "output general", "Page Range", "1"));
    // The new key goes right after StartUp=1, the last entry of its section, and so ahead of the
    // odd line and the blank line.
    EXPECT_TRUE(writeProfileString(ini, "Tips", "TimeStamp", "123"));
    EXPECT_TRUE(writeProfileString(ini, "PDF Security", "User Password", "x"));
    // Only the line written to is reformatted: "Page Range = 0" loses its spaces, everything
    // around it stays byte for byte.
    EXPECT_EQ(readText(ini), "; settings of the converter\n"
                             "\n"
                             "[Tips]\n"
                             "# shown at start\n"
                             "StartUp=1\n"
                             "TimeStamp=123\n"
                             "   Odd Line Without Equals\n"
                             "\n"
                             "[Output General]\n"
                             "Page Range=1\n"
                             "End Page=1000\n"
                             "; trailing comment\n"
                             "\n"
                             "[PDF Security]\n"
                             "User Password=x\n");
}

TEST_F(ProfileFileTest, WindowsLineEndsAndByteOrderMarkAreKept) {
    writeText(ini, "\xEF\xBB\xBF[Output Html]\r\nKeywords=a\r\n");
    // Neither the byte order mark before the bracket nor the carriage return after the value may
    // become part of a name or value.
    EXPECT_EQ(readString("Output Html", "Keywords"), "a");
    writeProfileString(ini, "Output Html", "Keywords", "b");
    writeProfileString(ini, "Output Html", "Links", "255");
    // The added Links line takes the line end that the file already uses.
    EXPECT_EQ(readText(ini), "\xEF\xBB\xBF[Output Html]\r\nKeywords=b\r\nLinks=255\r\n");
}

TEST_F(ProfileFileTest, ALineBreakInAValueCannotStartNewEntries) {
    writeProfileString(ini, "Output Html", "Custom Title", "Title\n[PDF Security]\nUser Password=evil");
    EXPECT_EQ(readString("PDF Security", "User Password"), "<none>");
    // Each line break became a space, so the text stays on the line of its own key.
    EXPECT_EQ(readString("Output Html", "Custom Title"), "Title [PDF Security] User Password=evil");
}

TEST_F(ProfileFileTest, DuplicateKeysAndSectionsReadAndWriteTheFirst) {
    writeText(ini, "[S]\nK=1\nK=2\n[T]\n[s]\nK=3\nL=4\n");
    EXPECT_EQ(readProfileInt(ini, "S", "K", 0), 1);
    // L stands only in the second [s], so a read goes on through later sections of the same name.
    EXPECT_EQ(readProfileInt(ini, "S", "L", 0), 4);
    writeProfileString(ini, "S", "K", "9");
    writeProfileString(ini, "S", "M", "5");
    EXPECT_EQ(readProfileInt(ini, "S", "K", 0), 9);
    // The write changes the first K and leaves both later ones. The new key M joins the first
    // section, behind its last entry.
    EXPECT_EQ(readText(ini), "[S]\nK=9\nK=2\nM=5\n[T]\n[s]\nK=3\nL=4\n");
}

TEST_F(ProfileFileTest, BadFilesGiveDefaultsWithoutHarm) {
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string binary(4096, '\0');
    for (char& c : binary) c = static_cast<char>(random());
    std::string longLine = "[S]\nK=" + std::string(1 << 20, 'v') + "\n" + std::string(1 << 20, '[') + "\nL=3\n";

    // Random bytes, two lines of a mebibyte each, and broken syntax: an unclosed header, an entry
    // without a key and an empty section name. After each, a write must still work and be
    // readable.
    for (const std::string& content : {binary, longLine, std::string("[S\nK=1\n=2\n[]\n")}) {
        writeText(ini, content);
        EXPECT_EQ(readProfileInt(ini, "Output General", "End Page", 1000), 1000);
        EXPECT_EQ(readProfileString(ini, "Output Html", "Keywords", "", 1024), "");
        EXPECT_TRUE(writeProfileString(ini, "Output Html", "Keywords", "k"));
        EXPECT_EQ(readProfileString(ini, "Output Html", "Keywords", "", 1024), "k");
        if (content == longLine) {
            // The huge value outlives the rewrite and is cut on reading to 1023 bytes, one less
            // than the buffer.
            EXPECT_EQ(readProfileString(ini, "S", "K", "", 1024).size(), 1023u);
        }
    }
}

TEST_F(ProfileFileTest, AFailedWriteIsSilentAndHarmless) {
    EXPECT_FALSE(writeProfileString(folder.path(), "S", "K", "v"));  // a folder, not a file
    EXPECT_EQ(readProfileInt(folder.path(), "S", "K", 4), 4);

    writeText(ini, "[S]\nK=1\n");
    // A path below a regular file can never exist, and the missing folder in the next case is not
    // created for the caller. Both writes return false and leave the existing file as it was.
    const std::string underAFile = ini + "/Settings.ini";
    EXPECT_FALSE(writeProfileString(underAFile, "S", "K", "v"));
    EXPECT_FALSE(writeProfileString(folder.file("missing/Settings.ini"), "S", "K", "v"));
    EXPECT_EQ(readText(ini), "[S]\nK=1\n");
}

// A settings file the user made private stays private when it is rewritten.
TEST_F(ProfileFileTest, ARewrittenFileKeepsItsPermissions) {
    writeText(ini, "[S]\nK=1\n");
    // Mode 0600 is set by hand, since a file newly made under a usual umask would be readable by
    // others; the rewrite has to carry it over.
    std::filesystem::permissions(ini, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    ASSERT_TRUE(writeProfileString(ini, "S", "K", "2"));
    EXPECT_EQ(std::filesystem::status(ini).permissions(), std::filesystem::perms(0600));
    EXPECT_EQ(readText(ini), "[S]\nK=2\n");
}

}  // namespace
