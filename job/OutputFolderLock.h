// One conversion at a time per output folder: an advisory lock (flock) on
// the file ".folivex-lock" inside the folder, held for the life of the
// object. The kernel lets it go when the process ends, however it ends. The
// lock file stays in the folder afterwards (removing it would let two
// conversions each lock a file of their own); it is no output of the
// conversion and no clean-up removes it.
#pragma once

#include <string>

namespace folivex::job {

inline constexpr char OutputFolderLockFileName[] = ".folivex-lock";

class OutputFolderLock {
public:
    // Takes the lock of `folder`, at once or not at all. On a file system
    // that keeps no locks the conversion goes on unlocked.
    explicit OutputFolderLock(const std::string& folder);
    ~OutputFolderLock();
    OutputFolderLock(const OutputFolderLock&) = delete;
    OutputFolderLock& operator=(const OutputFolderLock&) = delete;

    bool held() const { return problem_.empty(); }
    // Why the lock was not taken, fit to show to a person: another
    // conversion holds it, or the lock file cannot be opened.
    const std::string& problem() const { return problem_; }

private:
    int fd_ = -1;
    std::string problem_;
};

}  // namespace folivex::job
