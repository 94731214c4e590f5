#include "platform/FileOperations.h"
#include "support/PdfBuilder.h"

#include <gtest/gtest.h>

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
    writeFile(root + "/from/noextension", "x");
    fs::create_directories(root + "/to");
    writeFile(root + "/to/next.gif", "old");

    EXPECT_EQ(copyFolderFiles(root + "/from/", root + "/to/"), 2);
    EXPECT_EQ(readFile(root + "/to/next.gif"), "new");
    EXPECT_TRUE(fs::exists(root + "/to/noextension"));
    EXPECT_FALSE(fs::exists(root + "/to/sub"));
    EXPECT_EQ(copyFolderFiles(root + "/missing/", root + "/to2/"), 0);
    EXPECT_TRUE(fs::is_directory(root + "/to2"));
}

TEST(FileOperationsTest, FindsFilesByPrefixAndSuffix) {
    std::string root = folivex::testing::makeTestFolder("FilesMatching");
    for (const char* name : {"pg_0002.htm", "pg_0001.htm", "pg_.htm", "pg_0001.png", "index.htm", "xpg_1.htm"})
        writeFile(root + "/" + name, "");
    fs::create_directory(root + "/pg_dir.htm");
    auto found = filesMatching(root, "pg_", ".htm");
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0], root + "/pg_.htm");
    EXPECT_EQ(found[1], root + "/pg_0001.htm");
    EXPECT_EQ(found[2], root + "/pg_0002.htm");
}

TEST(FileOperationsTest, TrashedFilesLeaveTheirFolder) {
    std::string root = folivex::testing::makeTestFolder("TrashOrDelete");
    setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);  // keep the test away from the person's trash
    writeFile(root + "/pg_0001.htm", "a");
    writeFile(root + "/pg_0002.htm", "b");
    EXPECT_EQ(trashOrDelete({root + "/pg_0001.htm", root + "/pg_0002.htm", root + "/missing.htm"}), 2);
    EXPECT_FALSE(fs::exists(root + "/pg_0001.htm"));
    EXPECT_FALSE(fs::exists(root + "/pg_0002.htm"));
}
