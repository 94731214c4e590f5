#include "html/AtomicFile.h"

#include "html/PagePaths.h"

#include <cerrno>
#include <random>
#include <fcntl.h>
#include <unistd.h>

namespace folivex::html {

namespace {

// A name beside the target that no other writer picks: the process and a
// random number (creation with O_EXCL settles the rare clash). Each thread
// seeds its own generator once; the system's random source is slow to open
// for every file.
std::string temporaryNameFor(const std::string& targetPath) {
    thread_local std::mt19937 random{std::random_device{}()};
    return targetPath + ".part" + std::to_string(getpid()) + "-" + std::to_string(random());
}

// An unnamed file is named through its entry in /proc, which a system
// without /proc mounted lacks.
bool canNameUnnamedFiles() {
    static const bool available = access("/proc/self/fd", X_OK) == 0;
    return available;
}

}  // namespace

AtomicFile::AtomicFile(std::string targetPath) : targetPath_(std::move(targetPath)) {
    if (!openUnnamed()) openNamed();
}

AtomicFile::~AtomicFile() { discard(); }

// Not every file system has unnamed files; a folder that cannot be opened
// is left to the named path, which says so the same way.
bool AtomicFile::openUnnamed() {
    if (!canNameUnnamedFiles()) return false;
    std::string folder(folderOf(targetPath_));
    int fd = open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    stream_ = fdopen(fd, "wb");
    if (!stream_) close(fd);
    return stream_ != nullptr;
}

bool AtomicFile::openNamed() {
    for (int attempt = 0; attempt < 16; ++attempt) {
        temporaryPath_ = temporaryNameFor(targetPath_);
        int fd = open(temporaryPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            break;
        }
        stream_ = fdopen(fd, "wb");
        if (!stream_) {
            close(fd);
            unlink(temporaryPath_.c_str());
        }
        break;
    }
    if (!stream_) temporaryPath_.clear();
    return stream_ != nullptr;
}

bool AtomicFile::write(const void* data, size_t size) { return stream_ && std::fwrite(data, 1, size, stream_) == size; }

// Links the unnamed file in under the target's name; over a file of that
// name through a temporary name and a rename, which replaces it at once.
bool AtomicFile::nameUnnamed() {
    std::string self = "/proc/self/fd/" + std::to_string(fileno(stream_));
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, targetPath_.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
    if (errno != EEXIST) return false;
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::string temporary = temporaryNameFor(targetPath_);
        if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) != 0) {
            if (errno == EEXIST) continue;
            return false;
        }
        if (std::rename(temporary.c_str(), targetPath_.c_str()) == 0) return true;
        unlink(temporary.c_str());
        return false;
    }
    return false;
}

bool AtomicFile::commit() {
    if (!stream_) return false;
    bool written = std::fflush(stream_) == 0 && !std::ferror(stream_);
    bool unnamed = temporaryPath_.empty();
    // An unnamed file is named while it is open; a named one once closed.
    bool named = written && unnamed && nameUnnamed();
    bool closed = std::fclose(stream_) == 0;
    stream_ = nullptr;
    if (!unnamed) named = written && closed && std::rename(temporaryPath_.c_str(), targetPath_.c_str()) == 0;
    if (named && closed) {
        temporaryPath_.clear();
        return true;
    }
    // A file named before its close failed may be incomplete.
    if (named) unlink(targetPath_.c_str());
    discard();
    return false;
}

void AtomicFile::discard() {
    if (stream_) {
        std::fclose(stream_);
        stream_ = nullptr;
    }
    if (!temporaryPath_.empty()) {
        unlink(temporaryPath_.c_str());
        temporaryPath_.clear();
    }
}

}  // namespace folivex::html
