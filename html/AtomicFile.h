// A file that appears under its name only once it is complete: written to
// a temporary name in the same folder and renamed when everything went
// out. Until then any file of that name stays untouched; a failed or
// abandoned file leaves nothing behind.
#pragma once

#include <cstdio>
#include <string>

namespace folivex::html {

class AtomicFile {
public:
    // Opens the temporary file; see isOpen().
    explicit AtomicFile(std::string targetPath);
    // Removes the temporary file unless commit() succeeded.
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    bool isOpen() const { return stream_ != nullptr; }
    // Where to write; null when the file could not be opened.
    FILE* stream() const { return stream_; }
    bool write(const void* data, size_t size);
    // Flushes, closes and renames the file to its target name. False, and
    // nothing left behind, when any write failed or the rename did.
    bool commit();

private:
    void discard();

    std::string targetPath_;
    std::string temporaryPath_;
    FILE* stream_ = nullptr;
};

}  // namespace folivex::html
