/*
 * Exercises the descriptor owner and the two transfer helpers on real pipes. The helpers must move
 * the whole count or report failure, even when the pipe fills, ends early or a signal interrupts
 * the wait. Blocking calls run on a second thread so that the test can feed, drain or signal them.
 */
#include "platform/FileDescriptor.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <pthread.h>
#include <string>
#include <thread>
#include <unistd.h>

namespace folivex::platform {
namespace {

struct Pipe {
    int ends[2] = {-1, -1};
    Pipe() { EXPECT_EQ(::pipe(ends), 0); }
    ~Pipe() {
        for (int end : ends)
            if (end >= 0) ::close(end);
    }
};

TEST(FileDescriptorTest, ClosesOnceAndReportsTheOutcome) {
    Pipe pipe;
    FileDescriptor reader(pipe.ends[0]);
    // The reader owns the descriptor now; -1 keeps the Pipe destructor from closing the same
    // number again.
    pipe.ends[0] = -1;
    EXPECT_TRUE(reader.valid());
    EXPECT_TRUE(reader.close());
    EXPECT_FALSE(reader.valid());
    EXPECT_TRUE(reader.close());  // already closed: nothing to do
    EXPECT_FALSE(FileDescriptor(-1).valid());
}

TEST(FileDescriptorTest, WholeWritesAndReadsAndTheirFailures) {
    Pipe pipe;
    const std::string sent(200000, 'x');  // more than a pipe holds at once
    // On one thread writeAll would block on the full pipe before the read could start.
    std::thread writer([&] { EXPECT_TRUE(writeAll(pipe.ends[1], sent.data(), sent.size())); });
    std::string got(sent.size(), '\0');
    EXPECT_TRUE(readExactly(pipe.ends[0], got.data(), got.size()));
    writer.join();
    EXPECT_EQ(got, sent);

    ::close(pipe.ends[1]);
    pipe.ends[1] = -1;
    char byte;
    EXPECT_FALSE(readExactly(pipe.ends[0], &byte, 1));  // end of file before the byte
    EXPECT_FALSE(writeAll(-1, "a", 1));
    EXPECT_FALSE(readExactly(-1, &byte, 1));
}

// An empty handler rather than SIG_IGN, since an ignored signal would not interrupt the read.
void ignoreSignal(int) {}

TEST(FileDescriptorTest, ASignalDoesNotCutAReadShort) {
    struct sigaction action {
    }, previous{};
    action.sa_handler = ignoreSignal;  // no SA_RESTART: the blocked read returns EINTR
    ASSERT_EQ(sigaction(SIGUSR1, &action, &previous), 0);
    Pipe pipe;
    char got[4] = {};
    bool read = false;
    std::thread reader([&] { read = readExactly(pipe.ends[0], got, sizeof got); });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // let the read block
    // Aimed at the reading thread; a signal to the process could be delivered to another one.
    pthread_kill(reader.native_handle(), SIGUSR1);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(writeAll(pipe.ends[1], "abcd", 4));
    reader.join();
    sigaction(SIGUSR1, &previous, nullptr);
    EXPECT_TRUE(read);
    EXPECT_EQ(std::string(got, 4), "abcd");
}

}  // namespace
}  // namespace folivex::platform
