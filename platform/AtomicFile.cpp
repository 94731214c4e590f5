#include "platform/AtomicFile.h"

#include "platform/WriteFailure.h"

#include <cerrno>
#include <filesystem>
#include <random>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace folivex::platform {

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

std::string folderOf(const std::string& path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

}  // namespace

AtomicFile::AtomicFile(std::string targetPath, AtomicFileSettings settings)
    : targetPath_(std::move(targetPath)), settings_(settings) {
    if (!openUnnamed()) openNamed();
}

AtomicFile::~AtomicFile() { discard(); }

// Keeps errno as the first failure's reason; false, for the caller to pass on.
bool AtomicFile::noteError() {
    if (error_ == 0) error_ = errno != 0 ? errno : EIO;
    return false;
}

// Not every file system has unnamed files; a folder that cannot be opened
// is left to the named path, which says so the same way.
bool AtomicFile::openUnnamed() {
    if (!canNameUnnamedFiles()) return false;
    int fd = open(folderOf(targetPath_).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    takeOverMode(fd);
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
            noteError();
            break;
        }
        takeOverMode(fd);
        stream_ = fdopen(fd, "wb");
        if (!stream_) {
            noteError();
            close(fd);
            unlink(temporaryPath_.c_str());
        }
        break;
    }
    if (!stream_) temporaryPath_.clear();
    if (!stream_ && error_ == 0) error_ = EEXIST;
    return stream_ != nullptr;
}

void AtomicFile::takeOverMode(int fd) const {
    struct stat old {};
    if (settings_.keepExistingMode && stat(targetPath_.c_str(), &old) == 0) fchmod(fd, old.st_mode & 07777);
}

bool AtomicFile::write(const void* data, size_t size) {
    if (!stream_) return false;
    return std::fwrite(data, 1, size, stream_) == size || noteError();
}

// A write straight to the stream that failed left its error flag and, as
// nothing has called the system since, its reason in errno.
bool AtomicFile::flushAndSync() {
    if (std::ferror(stream_)) return noteError();
    if (std::fflush(stream_) != 0) return noteError();
    if (settings_.syncBeforeNaming && fsync(fileno(stream_)) != 0) return noteError();
    return error_ == 0;
}

// Links the unnamed file in under the target's name; over a file of that
// name through a temporary name and a rename, which replaces it at once.
bool AtomicFile::nameUnnamed() {
    std::string self = "/proc/self/fd/" + std::to_string(fileno(stream_));
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, targetPath_.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
    if (errno != EEXIST) return noteError();
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::string temporary = temporaryNameFor(targetPath_);
        if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) != 0) {
            if (errno == EEXIST) continue;
            return noteError();
        }
        if (std::rename(temporary.c_str(), targetPath_.c_str()) == 0) return true;
        noteError();
        unlink(temporary.c_str());
        return false;
    }
    errno = EEXIST;
    return noteError();
}

Status AtomicFile::commit() {
    if (!stream_) return fileWriteFailure(targetPath_, error_);
    bool written = flushAndSync();
    bool unnamed = temporaryPath_.empty();
    // An unnamed file is named while it is open; a named one once closed.
    bool named = written && unnamed && nameUnnamed();
    bool closed = std::fclose(stream_) == 0 || noteError();
    stream_ = nullptr;
    if (!unnamed)
        named = written && closed && (std::rename(temporaryPath_.c_str(), targetPath_.c_str()) == 0 || noteError());
    if (named && closed) {
        temporaryPath_.clear();
        return {};
    }
    // A file named before its close failed may be incomplete.
    if (named) unlink(targetPath_.c_str());
    discard();
    return fileWriteFailure(targetPath_, error_);
}

Status AtomicFile::abandon(const std::string& reason) {
    discard();
    return fileWriteFailure(targetPath_, reason);
}

Status AtomicFile::finish(bool writerSucceeded, const std::string& reason) {
    // commit() fails for a failed write, and drops the file then.
    bool writeFailed = error_ != 0 || !stream_ || std::ferror(stream_);
    return writerSucceeded || writeFailed ? commit() : abandon(reason);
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

Status writeFileAtomically(const std::string& path, std::string_view bytes, AtomicFileSettings settings) {
    AtomicFile file(path, settings);
    file.write(bytes.data(), bytes.size());
    return file.commit();
}

}  // namespace folivex::platform
