// The splice points of the reader's scripts (resources/reader/*.js). A
// placeholder is spelt as a script name ("__FOLIVEX_PAGE_COUNT__") so that
// the file stays valid script for checking; the page generator replaces it.
#pragma once

#include <string>
#include <string_view>

namespace folivex::job {

inline constexpr std::string_view PageCountPlaceholder = "__FOLIVEX_PAGE_COUNT__";
inline constexpr std::string_view LeftPaneFilePlaceholder = "__FOLIVEX_LEFT_PANE_FILE__";

// The script with every occurrence of placeholder replaced by value, as it
// is: the caller gives a value already fit for the place it lands in.
std::string fillPlaceholder(std::string_view script, std::string_view placeholder, std::string_view value);

}  // namespace folivex::job
