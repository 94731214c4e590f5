// Opening a file or folder with the desktop's default handler.
#pragma once

#include <string>

namespace folivex::platform {

// Opens `path` as a double click in the file browser would: a page in the
// browser, a folder in the file browser. Answers false when nothing could
// open it.
bool openWithDesktop(const std::string& path);

}  // namespace folivex::platform
