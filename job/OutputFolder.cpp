#include "job/OutputFolder.h"

#include "job/OutputFolderLock.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace folivex::job {

namespace {

// Stops at one character so that "/" survives; "/out//" becomes "/out".
std::string withoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

}  // namespace

OutputFolder::OutputFolder(const std::string& path) : path_(withoutTrailingSlash(path)) {
    struct stat info {};
    std::error_code error;
    if (path_.find('\0') != std::string::npos) {
        problem_ = "the output folder " + path + " cannot be made: its name holds a NUL byte";
        return;
    }
    if (lstat(path_.c_str(), &info) != 0) {
        if (mkdir(path_.c_str(), 0777) != 0) {
            problem_ = "the output folder " + path + " cannot be made: " + std::strerror(errno);
            return;
        }
        made_ = true;
    } else if (!S_ISDIR(info.st_mode) && !(S_ISLNK(info.st_mode) && fs::is_directory(path_, error))) {
        problem_ = "the output folder " + path + " cannot be made: a file of that name is in the way";
        return;
    }
    if (access(path_.c_str(), W_OK | X_OK) != 0)
        problem_ = "the output folder " + path + " cannot be written: " + std::strerror(errno);
}

// The lock file goes first, while its lock is still held: a conversion that
// comes meanwhile finds the lock taken, or makes a lock file of its own that
// keeps the folder.
void OutputFolder::removeIfMadeAndEmpty() {
    if (!made_) return;
    made_ = false;
    std::error_code error;
    for (fs::directory_iterator it(path_, error), end; !error && it != end; it.increment(error))
        if (it->path().filename() != OutputFolderLockFileName) return;
    if (error) return;
    fs::remove(path_ + "/" + OutputFolderLockFileName, error);
    fs::remove(path_, error);
}

}  // namespace folivex::job
