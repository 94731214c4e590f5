#include "platform/ProcessState.h"

#include "platform/AppFolders.h"
#include "platform/FontCaches.h"
#include "platform/MemoryReuse.h"

#include <poppler/Error.h>
#include <poppler/GfxState.h>
#include <poppler/Page.h>
#include <poppler/GlobalParams.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>
#include <unistd.h>

namespace folivex::platform {

namespace {

std::atomic<long> libraryMessages{0};

void countLibraryMessage(ErrorCategory, Goffset, const char*) { ++libraryMessages; }

// The PDF library makes its shared sRGB and XYZ colour profiles the first
// time a graphics state is built, without a lock; page threads that build
// their first states together then race on them. Building one state here,
// before any thread starts, makes them once.
void makeSharedColourProfiles() {
    PDFRectangle box(0, 0, 1, 1);
    GfxState state(72, 72, &box, 0, false);
}

class PrivateTempFolder {
public:
    PrivateTempFolder() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = withSlash(tmp && *tmp ? tmp : "/tmp") + "folivex-XXXXXX";
        if (char* made = mkdtemp(pattern.data())) path_ = withSlash(made);  // mkdtemp makes it 0700
    }
    ~PrivateTempFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace

ProcessState::ProcessState(FontCaches fontCaches) : fontCaches_(fontCaches) {
    if (globalParams) return;  // an outer instance owns it
    globalParams = std::make_unique<GlobalParams>();
    setErrorCallback(countLibraryMessage);
    makeSharedColourProfiles();
    keepFreedPageMemory();
    ownsLibraryState_ = true;
}

ProcessState::~ProcessState() {
    if (!ownsLibraryState_) return;
    globalParams.reset();
    setErrorCallback(nullptr);
    if (fontCaches_ == FontCaches::Release) releaseFontCaches();
}

long ProcessState::libraryMessageCount() { return libraryMessages.load(); }

std::string ProcessState::tempFolder() {
    static PrivateTempFolder folder;  // removed at process exit
    return folder.path();
}

}  // namespace folivex::platform
