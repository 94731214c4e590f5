// Files that appear under their name only once complete, replace a file of
// that name at once, and leave nothing behind when abandoned.
#include "platform/AtomicFile.h"
#include "support/PdfBuilder.h"
#include "support/PrivateMounts.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

using folivex::platform::AtomicFile;
using folivex::platform::Status;
namespace fs = std::filesystem;

namespace {

// Sorted, since a directory iterator gives names in no fixed order and the tests compare whole
// lists.
std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string contentOf(const std::string& path) {
    std::ostringstream out;
    out << std::ifstream(path, std::ios::binary).rdbuf();
    return out.str();
}

bool writeText(AtomicFile& file, const std::string& text) { return file.write(text.data(), text.size()); }

}  // namespace

// Follows one name through two complete writes, a new file and then a replacement, looking at the
// folder before and after each commit().
TEST(AtomicFileTest, NothingShowsUntilTheFileIsComplete) {
    std::string folder =
        folivex::testing::makeTestFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::string path = folder + "/page.htm";
    {
        AtomicFile file(path);
        ASSERT_TRUE(file.isOpen());
        ASSERT_TRUE(writeText(file, "first"));
        EXPECT_TRUE(namesIn(folder).empty()) << "not even a temporary name, which a killed run would leave";
        ASSERT_TRUE(file.commit());
    }
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"page.htm"});
    EXPECT_EQ(contentOf(path), "first");

    // A plain new file of the folder gets the same permissions.
    std::ofstream(folder + "/plain") << "x";
    // st_mode holds the file type as well as the permission bits, so equality means a regular file
    // with the mode an ordinary new file gets, not a tighter one of a temporary file.
    struct stat made {
    }, plain{};
    ASSERT_EQ(stat(path.c_str(), &made), 0);
    ASSERT_EQ(stat((folder + "/plain").c_str(), &plain), 0);
    EXPECT_EQ(made.st_mode, plain.st_mode);
    // Removed because the last listing of this test expects page.htm alone.
    fs::remove(folder + "/plain");

    {
        AtomicFile again(path);
        ASSERT_TRUE(writeText(again, "second, longer"));
        EXPECT_EQ(contentOf(path), "first");  // the old file until the new one is complete
        ASSERT_TRUE(again.commit());
    }
    EXPECT_EQ(contentOf(path), "second, longer");
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"page.htm"});
}

// Three ways to end without a file: destruction without commit(), a target that commit() cannot
// replace, and an object that never opened.
TEST(AtomicFileTest, AnAbandonedOrRefusedFileLeavesNothing) {
    std::string folder =
        folivex::testing::makeTestFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::ofstream(folder + "/kept.htm") << "kept";
    {
        AtomicFile abandoned(folder + "/kept.htm");
        ASSERT_TRUE(writeText(abandoned, "never finished"));
    }
    EXPECT_EQ(contentOf(folder + "/kept.htm"), "kept");

    fs::create_directory(folder + "/taken.htm");  // a folder where the file should go
    AtomicFile refused(folder + "/taken.htm");
    // Writing still succeeds: the folder in the way matters only when commit() puts the file under
    // its name.
    ASSERT_TRUE(writeText(refused, "page"));
    EXPECT_FALSE(refused.commit());
    // The refused object is still alive here, so commit() itself must leave no temporary name
    // behind. The taken.htm in the list is the folder.
    EXPECT_EQ(namesIn(folder), (std::vector<std::string>{"kept.htm", "taken.htm"}));

    AtomicFile nowhere(folder + "/missing/page.htm");
    EXPECT_FALSE(nowhere.isOpen());
    // For a file that never opened, commit() returns the reason, so a caller learns of it there as
    // well as from isOpen().
    Status missing = nowhere.commit();
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.failure().message,
              "Create file error [" + folder + "/missing/page.htm]! No such file or directory");
}

namespace {

std::string describe(const Status& status) {
    if (status.ok()) return "written";
    bool diskFull = status.failure().kind == folivex::platform::FailureKind::DiskFull;
    return std::string(diskFull ? "disk full: " : "failed: ") + status.failure().message;
}

}  // namespace

// A disk that fills while the file is written, and one that is read-only:
// the write fails with the system's reason, the old file stays whole, and
// no temporary file is left.
TEST(AtomicFileTest, AFullOrReadOnlyDiskRefusesTheFileAndLeavesNothingBehind) {
    folivex::test::ScratchFolder scratch;
    const std::string disk = scratch.file("disk");
    const std::string page = disk + "/page.htm";
    // The callback returns either the problem that stopped the set-up or its report, so a failed
    // mount shows up as a mismatch in the comparison below.
    folivex::test::PrivateMountsRun run = folivex::test::inPrivateMounts([&] {
        std::string problem = folivex::test::mountSmallDisk(disk, 64 * 1024);
        if (!problem.empty()) return problem;
        std::string report;
        report += describe(folivex::platform::writeFileAtomically(page, "old")) + "\n";
        // 256 KiB cannot fit on a disk of 64 KiB, so this write runs out of space while "old"
        // already stands under the name.
        report += describe(folivex::platform::writeFileAtomically(page, std::string(256 * 1024, 'x'))) + "\n";
        for (const std::string& name : namesIn(disk)) report += name + "=" + contentOf(disk + "/" + name) + "\n";
        problem = folivex::test::makeReadOnly(disk);
        if (!problem.empty()) return problem;
        report += describe(folivex::platform::writeFileAtomically(page, "new")) + "\n";
        return report;
    });
    if (run.skipped) GTEST_SKIP() << run.text;
    // A read-only disk is reported with the same failure kind as a full one, hence "disk full: "
    // in front of "Read-only file system".
    EXPECT_EQ(run.text, "written\n"
                        "disk full: Create file error [" +
                            page +
                            "]! No space left on device\n"
                            "page.htm=old\n"
                            "disk full: Create file error [" +
                            page + "]! Read-only file system\n");
}
