// The list of files a conversion leaves in its output folder, kept there as
// ".folivex-output": the first line "folivex output 1", then one file name a
// line. It is replaced whole or not at all, is no output of the conversion
// and is never itself listed.
#pragma once

#include "platform/Result.h"

#include <string>
#include <vector>

namespace folivex::job {

inline constexpr char OutputManifestFileName[] = ".folivex-output";

// The names `folder`'s manifest lists; none when it has no manifest or the
// file of that name is not one.
std::vector<std::string> readOutputManifest(const std::string& folder);
// Replaces `folder`'s manifest with one listing `names`.
platform::Status writeOutputManifest(const std::string& folder, const std::vector<std::string>& names);

}  // namespace folivex::job
