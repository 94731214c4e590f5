// A file that appears under its name only once it is complete. Where the
// system allows, it is written as an unnamed file in the target's folder
// and given its name when everything went out, so that even a killed run
// leaves nothing behind; elsewhere it is written to a temporary name in
// the same folder and renamed. Until then any file of that name stays
// untouched; a failed or abandoned file leaves nothing behind. Every
// writer of the program's files goes through it.
#pragma once

#include "platform/Result.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace folivex::platform {

// How an AtomicFile treats the file it writes.
struct AtomicFileSettings {
    // The file replaced keeps its permissions (a settings file the user
    // made private stays private); otherwise the umask's, as a new file.
    bool keepExistingMode = false;
    // The bytes reach the disk before the file is named, so that a power
    // cut leaves the old file or the new one.
    bool syncBeforeNaming = false;
};

class AtomicFile {
public:
    // Opens the file to write; see isOpen().
    explicit AtomicFile(std::string targetPath, AtomicFileSettings settings = {});
    // Drops the file unless commit() succeeded.
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    bool isOpen() const { return stream_ != nullptr; }
    // Where to write; null when the file could not be opened. A failed
    // write to it shows in commit().
    FILE* stream() const { return stream_; }
    bool write(const void* data, size_t size);
    // Flushes and closes the file and gives it its target name, replacing
    // a file of that name. On any failure, of the opening, a write or the
    // naming, nothing is left behind and the failure names the file and
    // the system's reason (see WriteFailure).
    Status commit();
    // Drops the file for a reason of the caller's, which the failure gives.
    Status abandon(const std::string& reason);
    // For a writer that may fail on its own (an encoder): commits when it
    // succeeded; otherwise drops the file, failing for the write that
    // failed or, when none did, for `reason`.
    Status finish(bool writerSucceeded, const std::string& reason);

private:
    bool openUnnamed();
    bool openNamed();
    void takeOverMode(int fd) const;
    bool flushAndSync();
    bool nameUnnamed();
    bool noteError();
    void discard();

    std::string targetPath_;
    AtomicFileSettings settings_;
    std::string temporaryPath_;  // empty for an unnamed file
    FILE* stream_ = nullptr;
    int error_ = 0;  // the system's number of the first failure
};

// Creates or replaces `path` with `bytes` through an AtomicFile.
Status writeFileAtomically(const std::string& path, std::string_view bytes, AtomicFileSettings settings = {});

}  // namespace folivex::platform
