// An owned POSIX file descriptor, and whole reads and writes that retry when
// a signal interrupts them.
#pragma once

#include <cstddef>

namespace folivex::platform {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() { close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now; true when the descriptor was closed without a reported
    // error (or was not open). Not retried: Linux releases the descriptor
    // even when close reports EINTR.
    bool close();

private:
    int fd_;
};

// Writes all size bytes; false on any failure but an interruption.
bool writeAll(int fd, const void* data, size_t size);

// Reads exactly size bytes; false on a failure or an early end of file.
bool readExactly(int fd, void* out, size_t size);

}  // namespace folivex::platform
