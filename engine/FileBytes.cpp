#include "engine/FileBytes.h"

#include "platform/FileDescriptor.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace folivex::engine {

namespace {

// Memory for `size` bytes, made present at once: a page at a time, the
// faults of a fresh buffer cost more than reading the file into it. Large
// pages are asked for where the system gives them on request. Null when
// there is no memory.
char* presentMemory(size_t size) {
    void* memory = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) return nullptr;
    madvise(memory, size, MADV_HUGEPAGE);
    madvise(memory, size, MADV_POPULATE_WRITE);  // a hint: older systems fault the pages in as they come
    return static_cast<char*>(memory);
}

}  // namespace

FileBytes::~FileBytes() {
    if (bytes_) munmap(bytes_, size_);
}

std::shared_ptr<const FileBytes> FileBytes::read(const std::string& path, size_t limit) {
    platform::FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) return nullptr;
    struct stat status {};
    if (fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_size < 0 ||
        uint64_t(status.st_size) > limit)
        return nullptr;
    size_t size = size_t(status.st_size);
    char* bytes = size > 0 ? presentMemory(size) : nullptr;
    if (size > 0 && !bytes) return nullptr;
    std::shared_ptr<const FileBytes> whole(new FileBytes(bytes, size));
    if (size > 0 && !platform::readExactly(file.get(), bytes, size)) return nullptr;
    return whole;
}

}  // namespace folivex::engine
