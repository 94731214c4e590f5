#include "engine/FileBytes.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace folivex::engine {

namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Reads exactly `size` bytes; false on an error or when the file ends
// sooner (it shrank since its size was taken).
bool readFully(int fd, char* into, size_t size) {
    size_t done = 0;
    while (done < size) {
        ssize_t got = ::read(fd, into + done, size - done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        done += size_t(got);
    }
    return true;
}

}  // namespace

std::shared_ptr<const FileBytes> FileBytes::read(const std::string& path, size_t limit) {
    FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) return nullptr;
    struct stat status {};
    if (fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_size < 0 ||
        uint64_t(status.st_size) > limit)
        return nullptr;
    size_t size = size_t(status.st_size);
    auto bytes = std::make_unique_for_overwrite<char[]>(size);
    if (!readFully(file.get(), bytes.get(), size)) return nullptr;
    return std::shared_ptr<const FileBytes>(new FileBytes(std::move(bytes), size));
}

}  // namespace folivex::engine
