// Files that appear under their name only once complete, replace a file of
// that name at once, and leave nothing behind when abandoned.
#include "html/AtomicFile.h"
#include "support/PdfBuilder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

using folivex::html::AtomicFile;
namespace fs = std::filesystem;

namespace {

// Writes through AtomicFile and looks at the folder from outside: which names it lists, and what
// the file under the final name contains, before and after commit(). Names are sorted because a
// directory iterator gives them in no fixed order. Inner blocks end an AtomicFile's life before
// the checks that follow, so those also cover what its destructor leaves.
std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string contentOf(const std::string& path) {
    std::ostringstream out;
    out << std::ifstream(path, std::ios::binary).rdbuf();
    return out.str();
}

bool writeText(AtomicFile& file, const std::string& text) { return file.write(text.data(), text.size()); }

}  // namespace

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
    struct stat made {
    }, plain{};
    ASSERT_EQ(stat(path.c_str(), &made), 0);
    ASSERT_EQ(stat((folder + "/plain").c_str(), &plain), 0);
    // Compared with a file made by the same process rather than with a fixed mode, since the
    // permissions of a new file depend on the umask.
    EXPECT_EQ(made.st_mode, plain.st_mode);
    // Removed so that the last listing can expect page.htm alone.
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

TEST(AtomicFileTest, AnAbandonedOrRefusedFileLeavesNothing) {
    std::string folder =
        folivex::testing::makeTestFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::ofstream(folder + "/kept.htm") << "kept";
    {
        // Goes out of scope without commit(), which must drop the new text and keep the existing
        // file.
        AtomicFile abandoned(folder + "/kept.htm");
        ASSERT_TRUE(writeText(abandoned, "never finished"));
    }
    EXPECT_EQ(contentOf(folder + "/kept.htm"), "kept");

    fs::create_directory(folder + "/taken.htm");  // a folder where the file should go
    AtomicFile refused(folder + "/taken.htm");
    ASSERT_TRUE(writeText(refused, "page"));
    EXPECT_FALSE(refused.commit());
    // The refused object is still alive here, so the failed commit() itself must leave no extra
    // name, without help from the destructor.
    EXPECT_EQ(namesIn(folder), (std::vector<std::string>{"kept.htm", "taken.htm"}));

    // The parent folder does not exist, so opening fails at construction; commit() must then
    // report failure as well.
    AtomicFile nowhere(folder + "/missing/page.htm");
    EXPECT_FALSE(nowhere.isOpen());
    EXPECT_FALSE(nowhere.commit());
}
