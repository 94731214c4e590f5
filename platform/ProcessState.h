// What the program keeps once per process, gathered here: the PDF
// library's global parameters (which find the language-support data of the
// installed poppler-data) and its error reporting, which this program keeps
// silent; the process's private temporary folder; and, at the very end,
// the release of the font caches. Made once at the top of main() (and by
// test set-ups) and torn down when it goes out of scope. Everything per
// document (the text capture's state among it) belongs to engine::Document.
#pragma once

#include <string>

namespace folivex::platform {

class ProcessState {
public:
    // Release: hand cairo's and fontconfig's caches back when the outermost
    // instance ends; only when nothing draws text after it (main()).
    enum class FontCaches { Keep, Release };

    explicit ProcessState(FontCaches fontCaches = FontCaches::Keep);
    ~ProcessState();
    ProcessState(const ProcessState&) = delete;
    ProcessState& operator=(const ProcessState&) = delete;

    // Messages the library reported (and kept silent) since start-up.
    static long libraryMessageCount();

    // A folder private to this process under $TMPDIR (default /tmp), mode
    // 0700, created on first use and removed with its files when the
    // process exits; ends with "/". Empty when it cannot be made.
    static std::string tempFolder();

private:
    bool ownsLibraryState_ = false;
    FontCaches fontCaches_;
};

}  // namespace folivex::platform
