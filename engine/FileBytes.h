// A PDF file's bytes read once into memory and shared by every reading of
// the file, on any thread. The PDF library reads a file on disk a few
// hundred bytes per system call; from memory it reads without any, and all
// readings of one document see the same bytes even if the file changes.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace folivex::engine {

class FileBytes {
public:
    // The whole file at `path`; null when it cannot be read or holds more
    // than `limit` bytes.
    static std::shared_ptr<const FileBytes> read(const std::string& path, size_t limit);

    ~FileBytes();
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;

    std::string_view view() const { return {bytes_, size_}; }

private:
    FileBytes(char* bytes, size_t size) : bytes_(bytes), size_(size) {}

    char* bytes_;  // mapped memory of its own; null when empty
    size_t size_ = 0;
};

}  // namespace folivex::engine
