#include "platform/ProcessState.h"

#include <poppler/Error.h>
#include <poppler/GlobalParams.h>

#include <atomic>
#include <memory>

namespace folivex::platform {

namespace {

std::atomic<long> libraryMessages{0};

void countLibraryMessage(ErrorCategory, Goffset, const char*) { ++libraryMessages; }

}  // namespace

ProcessState::ProcessState() {
    if (globalParams) return;  // an outer instance owns it
    globalParams = std::make_unique<GlobalParams>();
    setErrorCallback(countLibraryMessage);
    ownsLibraryState_ = true;
}

ProcessState::~ProcessState() {
    if (!ownsLibraryState_) return;
    globalParams.reset();
    setErrorCallback(nullptr);
}

long ProcessState::libraryMessageCount() { return libraryMessages.load(); }

}  // namespace folivex::platform
