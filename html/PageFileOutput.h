// Putting a finished page on disk in one piece: a page file appears only
// complete, and a page appended to the single document is either all there
// or not there at all.
#pragma once

#include <string>
#include <string_view>

namespace folivex::html {

// Creates or replaces `path` with `bytes`: written beside it first and moved
// into place once complete. False when that could not be done; nothing is
// left behind then.
bool writeWholeFile(const std::string& path, std::string_view bytes);

// Appends `bytes` to `path`, creating it when missing; `leadWhenEmpty` goes
// first only while the file is still empty. On a failed write the file is
// cut back to its former length. False when the file could not be opened or
// written.
bool appendToFile(const std::string& path, std::string_view leadWhenEmpty, std::string_view bytes);

}  // namespace folivex::html
