/*
 * Does its work in the constructor: it creates the folder or accepts an existing directory, then
 * tests write access. An empty problem text means usable, and a flag remembers whether this object
 * created the folder, so cleanup leaves one that was already there.
 */
#include "job/OutputFolder.h"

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
    // lstat does not follow links, so a dangling link counts as a name in the way instead of
    // leading to mkdir.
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

void OutputFolder::removeIfMadeAndEmpty() {
    if (!made_) return;
    std::error_code error;
    if (fs::is_empty(path_, error) && !error) fs::remove(path_, error);
    made_ = false;
}

}  // namespace folivex::job
