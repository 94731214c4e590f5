// Putting a finished page on disk in one piece: a page file appears only
// complete (platform::writeFileAtomically), and a page appended to the
// single document is either all there or not there at all.
#pragma once

#include "platform/Result.h"

#include <string>
#include <string_view>

namespace folivex::html {

// Appends `bytes` to `path`, creating it when missing; `leadWhenEmpty` goes
// first only while the file is still empty. On a failed write the file is
// cut back to its former length. Fails when the file could not be opened or
// written, with the path and the system's reason (see WriteFailure).
platform::Status appendToFile(const std::string& path, std::string_view leadWhenEmpty, std::string_view bytes);

}  // namespace folivex::html
