/*
 * Checks that page files are either written whole or left as they were. One test appends twice to
 * see when the lead is put in; the other lowers the process's file size limit so that an append
 * and an atomic replacement fail, then reads both files back. The limit lasts for an inner scope,
 * so the later checks run without it.
 */
#include "html/PageFileOutput.h"
#include "platform/AtomicFile.h"
#include "tests/html/PageFixtures.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>

using namespace folivex::html;
using namespace folivex::html::testing;
using folivex::platform::writeFileAtomically;

namespace {

// Lowers the file size limit for the test's lifetime; writes past it fail
// with EFBIG instead of raising SIGXFSZ.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        savedHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        // Just the soft limit is lowered. The hard limit stays, so the destructor may raise the
        // soft one again without special rights.
        rlimit lowered = saved_;
        lowered.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    // Runs on an early return from a failed ASSERT too, so the lowered limit does not reach later
    // tests in the same process.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, savedHandler_);
    }

private:
    rlimit saved_{};
    void (*savedHandler_)(int) = nullptr;
};

}  // namespace

TEST(PageFileOutputTest, AppendPutsTheLeadOnlyIntoAnEmptyFile) {
    ScratchFolder folder;
    std::string path = folder.file("index.htm");
    ASSERT_TRUE(appendToFile(path, "<lead>", "one"));
    ASSERT_TRUE(appendToFile(path, "<lead>", "two"));
    EXPECT_EQ(readFile(path), "<lead>onetwo");
}

TEST(PageFileOutputTest, FailedWritesLeaveNothingHalfWritten) {
    ScratchFolder folder;
    std::string index = folder.file("index.htm");
    std::string page = folder.file("pg_0001.htm");
    ASSERT_TRUE(appendToFile(index, "", std::string(80, 'a')));
    ASSERT_TRUE(writeFileAtomically(page, "old page"));
    {
        FileSizeLimit limit(100);
        // The file holds 80 bytes and the limit is 100, so 20 of the 50 new bytes would still fit.
        // The check for 80 bytes below catches an append that leaves such a part behind.
        folivex::platform::Status appended = appendToFile(index, "", std::string(50, 'b'));
        ASSERT_FALSE(appended.ok());
        EXPECT_EQ(appended.failure().message, "Create file error [" + index + "]! File too large");
        EXPECT_FALSE(writeFileAtomically(page, std::string(200, 'c')));
    }
    EXPECT_EQ(readFile(index), std::string(80, 'a'));
    EXPECT_EQ(readFile(page), "old page");
    // Two files, the index and the page: a third would be a temporary file left by the failed
    // replacement.
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) ++files;
    EXPECT_EQ(files, 2u);
}
