/*
 * Checks how the path of a PDF becomes an output folder, page file names and the result shown for
 * a run, and how that folder is made and tested on disk. The path functions return text, but the
 * substitute folder name also depends on what already lies in the parent folder, so its test
 * builds that up step by step. OutputFolder does its work on construction and keeps any trouble
 * for usable() and problem(); it takes back a folder on request.
 */
#include "job/OutputFolder.h"
#include "job/OutputFolderLock.h"
#include "job/OutputManifest.h"
#include "job/OutputPaths.h"

#include "job/ConvertOptions.h"
#include "support/PdfBuilder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace folivex::job;
namespace fs = std::filesystem;

// The last extension alone is dropped, in either case, so a.b.PDF gives a.b. Dot steps are
// resolved, and a relative path is taken from the current directory.
TEST(OutputPathsTest, OutputFolderSitsBesideThePdf) {
    EXPECT_EQ(outputFolderFor("/docs/report.pdf"), "/docs/report/");
    EXPECT_EQ(outputFolderFor("/docs/a.b.PDF"), "/docs/a.b/");
    EXPECT_EQ(outputFolderFor("/docs/./x/../report.pdf"), "/docs/report/");
    EXPECT_EQ(outputFolderFor("report.pdf"), fs::current_path().string() + "/report/");
    EXPECT_EQ(documentTitleFor("/docs/a.b.pdf"), "a.b");
}

TEST(OutputPathsTest, ANameThatIsNoPlainFolderNameGetsASafeOne) {
    // 255 bytes is the longest file name on common Linux file systems. The folder name is what
    // counts: 255 letters are kept, and one more gives the substitute.
    const std::string longest(255, 'n');
    // Without its extension "...pdf" leaves ".." and "..pdf" leaves ".", which would mean the
    // parent and the folder itself. The name with a NUL needs its length of 13 given, as the
    // literal would otherwise end at that byte.
    struct Case {
        std::string pdf;
        std::string folder;
    } cases[] = {
        {"/docs/...pdf", "/docs/pdf/"},
        {"/docs/..pdf", "/docs/pdf/"},
        {"/docs/sub/..", "/docs/pdf/"},  // the path ends in no file name
        {std::string("/docs/a\0b.pdf", 13), "/docs/pdf/"},
        {"/docs/" + longest + "x.pdf", "/docs/pdf/"},
        {"/docs/" + longest + ".pdf", "/docs/" + longest + "/"},
    };
    for (const Case& c : cases) EXPECT_EQ(outputFolderFor(c.pdf), c.folder) << c.pdf;
    // A given output root replaces the PDF's own folder, and it may come without a closing slash.
    EXPECT_EQ(outputFolderFor("/docs/...pdf", "/out"), "/out/pdf/");
}

// The safe name passes over anything of that name that is not ours, and
// comes back to a folder that is, so that every caller agrees on it.
TEST(OutputPathsTest, TheSafeNamePassesOverWhatIsNotOurs) {
    std::string root = folivex::testing::makeTestFolder("OutputPathsSafeName");
    std::string pdf = root + "/...pdf";
    EXPECT_EQ(outputFolderFor(pdf), root + "/pdf/");
    fs::create_directory(root + "/pdf");  // the user's own
    // A plain file takes up a name just as a folder does, so the search moves on to pdf-3.
    std::ofstream(root + "/pdf-2") << "a file";
    EXPECT_EQ(outputFolderFor(pdf), root + "/pdf-3/");
    fs::create_directory(root + "/pdf-3");
    EXPECT_EQ(outputFolderFor(pdf), root + "/pdf-4/");  // a folder not yet ours
    // The lock file by itself marks the folder as ours, even when empty.
    std::ofstream(root + "/pdf-3/" + OutputFolderLockFileName);
    EXPECT_EQ(outputFolderFor(pdf), root + "/pdf-3/");
    // The lock goes first, so that the next check shows that the manifest alone is enough too.
    fs::remove(root + "/pdf-3/" + OutputFolderLockFileName);
    std::ofstream(root + "/pdf-3/" + OutputManifestFileName);
    EXPECT_EQ(outputFolderFor(pdf), root + "/pdf-3/");
    // This PDF has another unusable name, yet it is led to the same folder.
    EXPECT_EQ(outputFolderFor(root + "/..pdf"), root + "/pdf-3/");
}

// The number is page - first + 1, so page 5 of a range from 3 is 0003. Four digits are the least,
// and longer numbers are not cut.
TEST(OutputPathsTest, PageFilesCountFromTheStartOfTheRange) {
    EXPECT_EQ(pagePathFor("/docs/report/report.htm", 3, 3), "/docs/report/pg_0001.htm");
    EXPECT_EQ(pagePathFor("/docs/report/report.htm", 3, 5), "/docs/report/pg_0003.htm");
    EXPECT_EQ(pagePathFor("/docs/report/report.htm", 1, 12345), "/docs/report/pg_12345.htm");
}

TEST(OutputPathsTest, ResultOfARun) {
    folivex::html::PageOptions frames;
    folivex::html::PageOptions byPages;
    byPages.frameStructure = FrameStructure::NoFrames;
    byPages.outputMode = OutputMode::DocumentsByPages;
    folivex::html::PageOptions single;
    single.frameStructure = FrameStructure::NoFrames;

    RunResult one = resultOfRun({"/d/a.pdf"}, 1, frames);
    EXPECT_EQ(one.path, "/d/a/index.htm");
    EXPECT_FALSE(one.isFolder);
    EXPECT_EQ(resultOfRun({"/d/a.pdf"}, 1, byPages).path, "/d/a/pg_0001.htm");
    EXPECT_EQ(resultOfRun({"/d/a.pdf"}, 1, single).path, "/d/a/index.htm");
    // For several files the result is the folder of the first one, not a page inside it.
    RunResult several = resultOfRun({"/d/b.pdf", "/d/c.pdf"}, 3, frames);
    EXPECT_EQ(several.path, "/d/b/");
    EXPECT_TRUE(several.isFolder);
    EXPECT_TRUE(resultOfRun({}, 2, frames).path.empty());
}

TEST(OutputFolderTest, MakesAMissingFolderAndTakesItBackWhenEmpty) {
    std::string root = folivex::testing::makeTestFolder("OutputFolderMakes");
    OutputFolder folder(root + "/report/");
    EXPECT_TRUE(folder.usable()) << folder.problem();
    EXPECT_TRUE(fs::is_directory(root + "/report"));
    // This takes away a folder that the object made itself and that is still empty.
    folder.removeIfMadeAndEmpty();
    EXPECT_FALSE(fs::exists(root + "/report"));
}

TEST(OutputFolderTest, KeepsAFolderThatWasThere) {
    std::string root = folivex::testing::makeTestFolder("OutputFolderKeeps");
    fs::create_directory(root + "/report");
    // The folder is empty here as well, so what keeps it is that it was there before the object.
    OutputFolder folder(root + "/report/");
    EXPECT_TRUE(folder.usable());
    folder.removeIfMadeAndEmpty();
    EXPECT_TRUE(fs::is_directory(root + "/report"));
}

TEST(OutputFolderTest, AFileInTheWayIsAProblem) {
    std::string root = folivex::testing::makeTestFolder("OutputFolderFileInTheWay");
    std::ofstream(root + "/report") << "not a folder";
    OutputFolder folder(root + "/report/");
    EXPECT_FALSE(folder.usable());
    EXPECT_NE(folder.problem().find("a file of that name is in the way"), std::string::npos) << folder.problem();
}

TEST(OutputFolderTest, ANulByteInTheNameIsAProblem) {
    // The length of 10 carries the NUL and what follows it into the string.
    OutputFolder folder(std::string("/tmp/a\0/b/", 10));
    EXPECT_FALSE(folder.usable());
    EXPECT_NE(folder.problem().find("holds a NUL byte"), std::string::npos) << folder.problem();
}

TEST(OutputFolderTest, AReadOnlyFolderIsAProblem) {
    // Permission bits do not hold root back, so the failures expected below would not occur.
    if (geteuid() == 0) GTEST_SKIP() << "root writes everywhere";
    std::string root = folivex::testing::makeTestFolder("OutputFolderReadOnly");
    fs::create_directory(root + "/locked");
    // The folder can still be entered and listed, but nothing can be created in it.
    fs::permissions(root + "/locked", fs::perms::owner_read | fs::perms::owner_exec);
    OutputFolder inside(root + "/locked/report/");
    EXPECT_FALSE(inside.usable());
    EXPECT_NE(inside.problem().find("cannot be made"), std::string::npos) << inside.problem();
    // An existing folder fails with a different message from one that cannot be created.
    OutputFolder itself(root + "/locked/");
    EXPECT_NE(itself.problem().find("cannot be written"), std::string::npos) << itself.problem();
    // Without write permission nothing could later be made or deleted inside this folder.
    fs::permissions(root + "/locked", fs::perms::owner_all);
}
