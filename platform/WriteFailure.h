// How a file that could not be written is reported: its path and the
// system's reason, and whether the disk under it takes nothing more (then
// writing more beside it is pointless).
#pragma once

#include "platform/Result.h"

#include <string>

namespace folivex::platform {

// True for a full disk, a quota used up and a read-only file system.
bool diskTakesNoMore(int errorNumber);

// "Create file error [" + path + "]! " and the system's text for
// `errorNumber`; of kind DiskFull when diskTakesNoMore, else CannotWrite.
Failure fileWriteFailure(const std::string& path, int errorNumber);

// The same for a reason of our own, of kind CannotWrite.
Failure fileWriteFailure(const std::string& path, const std::string& reason);

}  // namespace folivex::platform
