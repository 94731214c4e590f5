// State the PDF library keeps per process: its global parameters (which
// find the language-support data of the installed poppler-data) and its
// error reporting, which this program keeps silent. Made once at the top of
// main() (and by test set-ups) and torn down when it goes out of scope.
#pragma once

namespace folivex::platform {

class ProcessState {
public:
    ProcessState();
    ~ProcessState();
    ProcessState(const ProcessState&) = delete;
    ProcessState& operator=(const ProcessState&) = delete;

    // Messages the library reported (and kept silent) since start-up.
    static long libraryMessageCount();

private:
    bool ownsLibraryState_ = false;
};

}  // namespace folivex::platform
