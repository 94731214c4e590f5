// Where the program finds its resources and keeps its files. Every folder
// path returned here ends with "/".
#pragma once

#include <string>

namespace folivex::platform {

// The running executable's folder.
std::string executableFolder();
// Read-only resources ("images/", "config.ini", "tips.txt", the manual): the
// executable's folder when it holds "images/", else <prefix>/share/folivex/.
std::string programFolder();
// "Settings.ini" lives here: the executable's folder when it is writable and
// holds "images/" (a build tree or a portable copy), else
// $XDG_CONFIG_HOME/folivex/ (default ~/.config/folivex/). Not created here.
std::string settingsFolder();
// Per-user data ($XDG_DATA_HOME/folivex/, default ~/.local/share/folivex/).
// Not created here.
std::string userDataFolder();

// For tests only: pretend the executable lives in `folder` (empty: the real
// one). Tests that read "config.ini" or "images/" of the build tree call it
// explicitly; the program itself never does.
void overrideExecutableFolder(const std::string& folder);

// `path` with one "/" added unless it already ends with one ("" gives "/").
std::string withSlash(std::string path);

}  // namespace folivex::platform
