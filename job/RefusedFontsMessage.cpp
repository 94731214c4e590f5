/*
 * Builds one sentence from the font names it is given, in their order, and leaves repeated names
 * as they are.
 */
#include "job/RefusedFontsMessage.h"

namespace folivex::job {

namespace {

// Names beyond these are counted, not listed.
constexpr size_t MostNamesListed = 10;

}  // namespace

std::optional<std::string> refusedFontsMessage(const std::string& pdfPath, const std::vector<std::string>& fontNames) {
    if (fontNames.empty()) return std::nullopt;
    std::string list;
    for (size_t i = 0; i < fontNames.size() && i < MostNamesListed; ++i) list += (i ? ", " : "") + fontNames[i];
    // Twelve names list the first ten and end in " and 2 more"; exactly ten add nothing.
    if (fontNames.size() > MostNamesListed)
        list += " and " + std::to_string(fontNames.size() - MostNamesListed) + " more";
    const char* fonts = fontNames.size() == 1 ? "font" : "fonts";
    return "Some glyphs of the " + std::string(fonts) + " " + list + " in '" + pdfPath +
           "' cannot go into a web font; their text is shown in a substitute face.";
}

}  // namespace folivex::job
