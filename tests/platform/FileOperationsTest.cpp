/*
 * Runs the folder copy, the name search and the removal against real folders, and judges them by
 * what is on disk afterwards as well as by what they return. The copy is checked for content,
 * failure messages and permissions. Each test builds its input under a folder of its own name.
 */
#include "platform/FileOperations.h"
#include "support/PdfBuilder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace folivex::platform;
namespace fs = std::filesystem;

namespace {

void writeFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(FileOperationsTest, CopiesEveryFileReplacingOldOnes) {
    std::string root = folivex::testing::makeTestFolder("CopyFolderFiles");
    fs::create_directories(root + "/from/sub");
    writeFile(root + "/from/next.gif", "new");
    // A name without a dot must be copied too, which a pattern such as "*.*" might miss.
    writeFile(root + "/from/noextension", "x");
    fs::create_directories(root + "/to");
    writeFile(root + "/to/next.gif", "old");

    EXPECT_TRUE(copyFolderFiles(root + "/from/", root + "/to/").ok());
    EXPECT_EQ(readFile(root + "/to/next.gif"), "new");
    EXPECT_TRUE(fs::exists(root + "/to/noextension"));
    // The copy does not descend: the subfolder is neither copied nor created.
    EXPECT_FALSE(fs::exists(root + "/to/sub"));
}

// A program copy without its pictures' folder: said so, and nothing made.
TEST(FileOperationsTest, AMissingSourceOrUnwritableTargetIsReported) {
    std::string root = folivex::testing::makeTestFolder("CopyFolderFailures");
    Status missing = copyFolderFiles(root + "/missing/", root + "/to/");
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.failure().message, "cannot read the folder " + root + "/missing/: No such file or directory");
    // The source is examined before the target is made, so a failed call leaves no empty folder.
    EXPECT_FALSE(fs::exists(root + "/to"));

    fs::create_directories(root + "/from");
    writeFile(root + "/from/next.gif", "new");
    fs::create_directories(root + "/to/next.gif");  // a folder where the copy should go
    Status blocked = copyFolderFiles(root + "/from/", root + "/to/");
    ASSERT_FALSE(blocked.ok());
    // rfind with position 0 tests for a prefix. The system's reason after it is left open and
    // printed on a mismatch.
    EXPECT_EQ(blocked.failure().message.rfind("Create file error [" + root + "/to/next.gif]! ", 0), 0u)
        << blocked.failure().message;
}

// A web server running as another user must be able to read the copies,
// however private the source files (or an earlier copy) were.
TEST(FileOperationsTest, CopiesTakeTheModesOfTheUmask) {
    std::string root = folivex::testing::makeTestFolder("CopyModes");
    fs::create_directories(root + "/from");
    writeFile(root + "/from/next.gif", "new");
    writeFile(root + "/from/back.gif", "new");
    // Both private cases have mode 0600: here the source, below the earlier copy. Neither mode may
    // carry over to the result.
    fs::permissions(root + "/from/next.gif", fs::perms::owner_read | fs::perms::owner_write);
    fs::create_directories(root + "/to");
    writeFile(root + "/to/back.gif", "old");
    fs::permissions(root + "/to/back.gif", fs::perms::owner_read | fs::perms::owner_write);
    // With mask 022 a new file gets 0666 less 022, which is 0644, and a new folder 0777 less 022,
    // which is 0755. The mask belongs to the whole process, so it is put back before the checks.
    mode_t previous = umask(022);
    EXPECT_TRUE(copyFolderFiles(root + "/from/", root + "/to/").ok());
    EXPECT_TRUE(copyFolderFiles(root + "/from/", root + "/made/").ok());
    umask(previous);
    for (const char* file : {"/to/next.gif", "/to/back.gif", "/made/next.gif"})
        EXPECT_EQ(fs::status(root + file).permissions(), fs::perms(0644)) << file;
    EXPECT_EQ(fs::status(root + "/made").permissions(), fs::perms(0755));
    EXPECT_EQ(readFile(root + "/to/back.gif"), "new");
    EXPECT_EQ(fs::directory_iterator(root + "/to")->path().string().find(".part"), std::string::npos);
}

TEST(FileOperationsTest, FindsFilesByPrefixAndSuffix) {
    std::string root = folivex::testing::makeTestFolder("FilesMatching");
    for (const char* name : {"pg_0002.htm", "pg_0001.htm", "pg_.htm", "pg_0001.png", "index.htm", "xpg_1.htm"})
        writeFile(root + "/" + name, "");
    // The folder's name fits both prefix and suffix, but only files count.
    fs::create_directory(root + "/pg_dir.htm");
    auto found = filesMatching(root, "pg_", ".htm");
    // The result is sorted by name. Nothing needs to stand between prefix and suffix, so pg_.htm
    // matches, and it comes first because '.' sorts before '0'. The name xpg_1.htm fails since the
    // prefix must start it.
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0], root + "/pg_.htm");
    EXPECT_EQ(found[1], root + "/pg_0001.htm");
    EXPECT_EQ(found[2], root + "/pg_0002.htm");
}

TEST(FileOperationsTest, RemovedFilesAreGoneNotTrashed) {
    std::string root = folivex::testing::makeTestFolder("RemoveFiles");
    setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);  // a trash would appear here
    writeFile(root + "/pg_0001.htm", "a");
    writeFile(root + "/pg_0002.htm", "b");
    // The result counts files really removed: three paths are given, one does not exist, so 2.
    EXPECT_EQ(removeFiles({root + "/pg_0001.htm", root + "/pg_0002.htm", root + "/missing.htm"}), 2);
    EXPECT_FALSE(fs::exists(root + "/pg_0001.htm"));
    EXPECT_FALSE(fs::exists(root + "/pg_0002.htm"));
    EXPECT_FALSE(fs::exists(root + "/data"));
}
