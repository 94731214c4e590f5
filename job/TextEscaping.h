// Escaping outside text (file names, user titles, keywords, bookmark titles)
// for the place it lands in a generated page, so that it is shown as text and
// can never add markup or script. HTML text and attribute values take
// html::escapeHtml.
#pragma once

#include <string>

namespace folivex::job {

// The outline title rule: every double quote becomes "&quot;", then every
// "<" "&lt;" and every ">" "&gt;"; nothing else changes (an ampersand stays).
// Applying it to its own output changes nothing.
std::string escapeOutlineTitle(const std::string& title);

// For the inside of a double-quoted script string: backslash, double quote,
// control characters, "<" and ">" (which could close the script element),
// and the two Unicode line separators become escape sequences. The script
// string then holds exactly the input text.
std::string escapeScriptString(const std::string& text);

}  // namespace folivex::job
