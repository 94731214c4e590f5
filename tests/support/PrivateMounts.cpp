/*
 * Runs a test's body in a forked child that first moves into its own mount namespace, and carries
 * its answer back through a pipe. The child writes either the body's text or the reason it got no
 * namespace, and its exit status tells the two apart. The two mount helpers report by string,
 * empty meaning success; they belong inside the body, because in the parent they would act on the
 * parent's own mounts.
 */
#include "support/PrivateMounts.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace folivex::test {

namespace {

constexpr int SkipStatus = 77;

// Succeeds only when one write took the whole text and the close went well too. A short write is
// not continued, because the kernel takes an id map in a single write.
bool writeTo(const char* path, const std::string& text) {
    int fd = open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool written = write(fd, text.data(), text.size()) == ssize_t(text.size());
    return close(fd) == 0 && written;
}

// Root has its own namespace for the asking; another user first becomes
// root of a user namespace of its own, which owns the new mount namespace.
std::string enterOwnMountNamespace() {
    if (unshare(CLONE_NEWNS) != 0) {
        // Read before the second unshare: inside a new user namespace with no map written yet,
        // both calls would answer the overflow id instead.
        uid_t uid = getuid();
        gid_t gid = getgid();
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return std::string("no mount namespace of our own: ") + std::strerror(errno);
        // An unprivileged process may write gid_map only after setgroups is denied, so the order
        // matters. For uid 1000 the map reads "0 1000 1": id 0 inside is id 1000 outside, for a
        // range of one.
        if (!writeTo("/proc/self/setgroups", "deny") ||
            !writeTo("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !writeTo("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
            return std::string("no user namespace of our own: ") + std::strerror(errno);
    }
    // Nothing mounted here reaches the parent's namespace.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return std::string("mounts cannot be made private: ") + std::strerror(errno);
    return {};
}

// Goes on after short writes and interrupted calls; on another error it gives up silently, and the
// reader gets a shorter text.
void writeAll(int fd, const std::string& text) {
    for (size_t done = 0; done < text.size();) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += size_t(n);
    }
}

// Ends at end of file, which comes once no process holds the write end open; a read error also
// ends it, with the text so far.
std::string readAll(int fd) {
    std::string text;
    char buffer[4096];
    for (;;) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return text;
        text.append(buffer, size_t(n));
    }
}

}  // namespace

PrivateMountsRun inPrivateMounts(const std::function<std::string()>& body) {
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) return {true, "no pipe to the child"};
    pid_t child = fork();
    if (child < 0) return {true, "no child process"};
    if (child == 0) {
        close(pipeEnds[0]);
        std::string problem = enterOwnMountNamespace();
        writeAll(pipeEnds[1], problem.empty() ? body() : problem);
        // _exit leaves out the exit handlers and stream flushing that the child inherited as
        // copies from the parent.
        _exit(problem.empty() ? 0 : SkipStatus);
    }
    // While the parent held its own copy of the write end, readAll would never see the end of the
    // file.
    close(pipeEnds[1]);
    PrivateMountsRun run;
    // Read before waiting: a child with more text than the pipe holds blocks in write until
    // someone reads, and would never end.
    run.text = readAll(pipeEnds[0]);
    close(pipeEnds[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    run.skipped = WIFEXITED(status) && WEXITSTATUS(status) == SkipStatus;
    // A child killed by a signal is not a skip: the text it sent stays, with the signal's number
    // added, so that the test's comparison shows it.
    if (!WIFEXITED(status)) run.text += "\n(the child ended by signal " + std::to_string(WTERMSIG(status)) + ")";
    return run;
}

std::string mountSmallDisk(const std::string& path, size_t bytes) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
    if (mount("tmpfs", path.c_str(), "tmpfs", 0, options.c_str()) != 0)
        return "cannot mount a tmpfs at " + path + ": " + std::strerror(errno);
    return {};
}

std::string makeReadOnly(const std::string& path) {
    // A remount keeps the files already there. It fails with EBUSY while one of them is open for
    // writing.
    if (mount(nullptr, path.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
        return "cannot make " + path + " read-only: " + std::strerror(errno);
    return {};
}

}  // namespace folivex::test
