#include "html/AtomicFile.h"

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

}  // namespace

AtomicFile::AtomicFile(std::string targetPath) : targetPath_(std::move(targetPath)) {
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
}

AtomicFile::~AtomicFile() { discard(); }

bool AtomicFile::write(const void* data, size_t size) {
    return stream_ && std::fwrite(data, 1, size, stream_) == size;
}

bool AtomicFile::commit() {
    if (!stream_) return false;
    bool written = std::fflush(stream_) == 0 && !std::ferror(stream_);
    bool closed = std::fclose(stream_) == 0;
    stream_ = nullptr;
    if (written && closed && std::rename(temporaryPath_.c_str(), targetPath_.c_str()) == 0) {
        temporaryPath_.clear();
        return true;
    }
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
