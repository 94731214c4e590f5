#include "html/PageFileOutput.h"

#include "html/AtomicFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace folivex::html {

namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() { close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // True when the descriptor was closed without a reported error.
    bool close() {
        if (fd_ < 0) return true;
        int result = ::close(fd_);
        fd_ = -1;
        return result == 0;
    }

private:
    int fd_;
};

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(size_t(written));
    }
    return true;
}

}  // namespace

bool writeWholeFile(const std::string& path, std::string_view bytes) {
    AtomicFile file(path);
    return file.isOpen() && file.write(bytes.data(), bytes.size()) && file.commit();
}

bool appendToFile(const std::string& path, std::string_view leadWhenEmpty, std::string_view bytes) {
    FileDescriptor file(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666));
    if (!file.valid()) return false;
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) return false;
    std::string whole;
    if (status.st_size == 0) whole.append(leadWhenEmpty);
    whole.append(bytes);
    if (writeAll(file.get(), whole)) return file.close();
    if (::ftruncate(file.get(), status.st_size) != 0) return false;
    return false;
}

}  // namespace folivex::html
