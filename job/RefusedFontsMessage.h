// What the person is told of the embedded fonts some of whose glyphs no web
// font could draw (their text is shown in a substitute face): one message
// for the document, naming each such font once.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace folivex::job {

// Nothing when no font had such glyphs. A long list is cut after the first
// few names, saying how many more there are.
std::optional<std::string> refusedFontsMessage(const std::string& pdfPath, const std::vector<std::string>& fontNames);

}  // namespace folivex::job
