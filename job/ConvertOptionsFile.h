// "Settings.ini": where the conversion options are kept between sessions.
#pragma once

#include "job/ConvertOptions.h"
#include "platform/Result.h"

#include <string>

namespace folivex::job {

// platform::settingsFolder() + "Settings.ini".
std::string settingsFilePath();

// Fills every option from the file; a missing file, section or key gives the
// default. Numbers are kept as stored; a stored choice outside its list
// counts as the nearest end of the list (a yes/no as the nearer of 0 and 1).
// Texts are cut to 1023 bytes. Passwords are read from their
// protected form (or as they stand when still in clear text); one sealed with
// a key this user does not hold reads as empty.
void load(ConvertOptions& options, const std::string& path);

// Writes every option in one go, the passwords only in protected form: the
// new file is written beside the old one and renamed over it, so a failure
// leaves the old file whole. A protected password that could not be opened
// stays as stored while the option is still empty. Creates the folder and
// file when missing. A failure says what could not be written; nothing in
// memory changes.
platform::Status save(const ConvertOptions& options, const std::string& path);

}  // namespace folivex::job
