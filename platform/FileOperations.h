// File operations of a conversion run: copying a folder's files, removing
// files, finding files by name pattern.
#pragma once

#include "platform/Result.h"

#include <string>
#include <vector>

namespace folivex::platform {

// Copies every regular file of `fromFolder` into `toFolder` (created when
// missing), replacing files of the same name, each in one piece. Copies and
// folder get the modes the user's umask gives new ones. Fails when the
// source cannot be read or the target folder made; a file that cannot be
// copied is passed over, and the first such failure answered once the
// others are copied, unless the disk takes nothing more (then at once).
Status copyFolderFiles(const std::string& fromFolder, const std::string& toFolder);
// Regular files of `folder` whose names start with `prefix` and end with
// `suffix`, sorted by name.
std::vector<std::string> filesMatching(const std::string& folder, const std::string& prefix, const std::string& suffix);
// Deletes each file (our own intermediate files: they go straight away,
// not to the desktop trash). Answers how many files are gone.
int removeFiles(const std::vector<std::string>& paths);

}  // namespace folivex::platform
