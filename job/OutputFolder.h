// The output folder of one PDF: made when missing, checked for writing.
#pragma once

#include <string>

namespace folivex::job {

class OutputFolder {
public:
    // Makes `path` (one level) when no file or folder of that name exists.
    explicit OutputFolder(const std::string& path);

    // True when the folder exists and files can be written into it.
    bool usable() const { return problem_.empty(); }
    // Why it cannot be used, fit to show to a person.
    const std::string& problem() const { return problem_; }
    // Takes the folder away again when this object made it and it still
    // holds nothing but the lock file (OutputFolderLock.h); call it while
    // the lock is held.
    void removeIfMadeAndEmpty();

private:
    std::string path_;
    std::string problem_;
    bool made_ = false;
};

}  // namespace folivex::job
