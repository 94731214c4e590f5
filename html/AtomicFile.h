// A file that appears under its name only once it is complete. Where the
// system allows, it is written as an unnamed file in the target's folder
// and given its name when everything went out, so that even a killed run
// leaves nothing behind; elsewhere it is written to a temporary name in
// the same folder and renamed. Until then any file of that name stays
// untouched; a failed or abandoned file leaves nothing behind.
#pragma once

#include <cstdio>
#include <string>

namespace folivex::html {

class AtomicFile {
public:
    // Opens the file to write; see isOpen().
    explicit AtomicFile(std::string targetPath);
    // Drops the file unless commit() succeeded.
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    bool isOpen() const { return stream_ != nullptr; }
    // Where to write; null when the file could not be opened.
    FILE* stream() const { return stream_; }
    bool write(const void* data, size_t size);
    // Flushes and closes the file and gives it its target name, replacing
    // a file of that name. False, and nothing left behind, when any write
    // failed or the naming did.
    bool commit();

private:
    bool openUnnamed();
    bool openNamed();
    bool nameUnnamed();
    void discard();

    std::string targetPath_;
    std::string temporaryPath_;  // empty for an unnamed file
    FILE* stream_ = nullptr;
};

}  // namespace folivex::html
