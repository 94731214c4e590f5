/*
 * Closes a descriptor at most once, and repeats partial reads and writes until the full size is
 * done.
 */
#include "platform/FileDescriptor.h"

#include <cerrno>
#include <unistd.h>

namespace folivex::platform {

bool FileDescriptor::close() {
    if (fd_ < 0) return true;
    const int fd = fd_;
    // Cleared before closing, so a second call or the destructor cannot close a number that has
    // since been given to another file.
    fd_ = -1;
    return ::close(fd) == 0;
}

bool writeAll(int fd, const void* data, size_t size) {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes += written;
        size -= size_t(written);
    }
    return true;
}

bool readExactly(int fd, void* out, size_t size) {
    char* bytes = static_cast<char*>(out);
    while (size > 0) {
        const ssize_t got = ::read(fd, bytes, size);
        if (got < 0 && errno == EINTR) continue;
        // Zero means the file ended before `size` bytes arrived.
        if (got <= 0) return false;
        bytes += got;
        size -= size_t(got);
    }
    return true;
}

}  // namespace folivex::platform
