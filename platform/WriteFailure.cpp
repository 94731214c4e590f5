/*
 * Builds the Failure for a file that could not be written. The errno form puts the system's text
 * into words and passes it to the string form, which composes the message.
 */
#include "platform/WriteFailure.h"

#include <cerrno>
#include <cstring>

namespace folivex::platform {

bool diskTakesNoMore(int errorNumber) { return errorNumber == ENOSPC || errorNumber == EDQUOT || errorNumber == EROFS; }

Failure fileWriteFailure(const std::string& path, int errorNumber) {
    if (errorNumber == 0) errorNumber = EIO;  // a write that took nothing without saying why
    Failure failure = fileWriteFailure(path, std::string(std::strerror(errorNumber)));
    // The string form sets CannotWrite, so the kind is changed afterwards.
    if (diskTakesNoMore(errorNumber)) failure.kind = FailureKind::DiskFull;
    return failure;
}

Failure fileWriteFailure(const std::string& path, const std::string& reason) {
    return fail(FailureKind::CannotWrite, "Create file error [" + path + "]! " + reason);
}

}  // namespace folivex::platform
