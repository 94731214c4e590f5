#include "job/OutputFolderLock.h"

#include "platform/AppFolders.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace folivex::job {

namespace {

int lockAtOnce(int fd) {
    int result = 0;
    do result = ::flock(fd, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    return result == 0 ? 0 : errno;
}

bool fileSystemKeepsNoLocks(int error) { return error == ENOLCK || error == EOPNOTSUPP || error == ENOSYS; }

}  // namespace

// The lock file is opened without following a link, so that a link planted
// under its name cannot make us create a file elsewhere.
OutputFolderLock::OutputFolderLock(const std::string& folder) {
    std::string path = platform::withSlash(folder) + OutputFolderLockFileName;
    fd_ = ::open(path.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ < 0) {
        problem_ = "the output folder " + folder + " cannot be locked: " + std::strerror(errno);
        return;
    }
    int error = lockAtOnce(fd_);
    if (error == 0 || fileSystemKeepsNoLocks(error)) return;
    problem_ = error == EWOULDBLOCK ? "the output folder " + folder + " is being written by another conversion"
                                    : "the output folder " + folder + " cannot be locked: " + std::strerror(error);
    ::close(fd_);
    fd_ = -1;
}

OutputFolderLock::~OutputFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace folivex::job
