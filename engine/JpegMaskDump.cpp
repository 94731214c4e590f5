#include "engine/JpegMaskDump.h"

#include <Object.h>
#include <Stream.h>

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdio>

namespace folivex::engine {

namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    // Closes now, reporting whether the data reached the file.
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool writeAll(int fd, const unsigned char* data, size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written <= 0) return false;
        data += written;
        size -= size_t(written);
    }
    return true;
}

}  // namespace

bool isJpegStream(Stream* stream) { return stream && stream->getKind() == strDCT; }

std::string jpegMaskFileName(const std::string& prefix, int counter) {
    if (prefix.empty()) return {};
    std::array<char, 16> number{};
    std::snprintf(number.data(), number.size(), "%03d", counter);
    return prefix + "-" + number.data() + ".jpg";
}

bool dumpJpegMask(Stream* stream, const std::string& path) {
    if (path.empty()) return false;
    Stream* jpegData = stream ? stream->getNextStream() : nullptr;
    if (!jpegData) return false;
    FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (file.get() < 0) return false;

    jpegData->reset();
    std::array<unsigned char, 65536> buffer;
    bool written = true;
    for (int got; written && (got = jpegData->doGetChars(int(buffer.size()), buffer.data())) > 0;) {
        written = writeAll(file.get(), buffer.data(), size_t(got));
    }
    jpegData->close();
    return file.close() && written;
}

}  // namespace folivex::engine
