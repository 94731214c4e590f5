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

    std::string_view view() const { return {bytes_.get(), size_}; }

private:
    FileBytes(std::unique_ptr<char[]> bytes, size_t size) : bytes_(std::move(bytes)), size_(size) {}

    std::unique_ptr<char[]> bytes_;
    size_t size_ = 0;
};

}  // namespace folivex::engine
