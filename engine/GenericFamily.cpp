/*
 * Picks a font's fallback family by searching its lower-cased name for known words, and turns to
 * the font's own fixed-width flag only when the name is absent or holds none of them.
 */
#include "engine/GenericFamily.h"

#include <poppler/GfxFont.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace folivex::engine {

namespace {

// Words that name a face's family, compared without case. Monospace words
// come first: "DejaVuSansMono" is a monospaced face.
constexpr std::string_view MonospaceWords[] = {"mono", "courier", "typewriter", "cmtt",        "sftt",
                                               "lmtt", "consol",  "fixed",      "inconsolata", "menlo"};
// "nimbussan" is needed beside "sans": "NimbusSanL" has no "sans" in it.
constexpr std::string_view SansWords[] = {"sans",   "nimbussan", "helvetica", "arial",    "gill",      "ubuntu",
                                          "cmss",   "sfss",      "verdana",   "tahoma",   "calibri",   "frutiger",
                                          "futura", "univers",   "myriad",    "segoe",    "trebuchet", "optima",
                                          "avant",  "lato",      "roboto",    "opensans", "cabin",     "biolinumg"};

// Entries must be lower case, since only the name is lowered; a word matches anywhere, even inside
// a longer one.
bool containsAny(const std::string& lower, const auto& words) {
    return std::any_of(std::begin(words), std::end(words),
                       [&](std::string_view word) { return lower.find(word) != std::string::npos; });
}

}  // namespace

std::optional<GenericFamily> genericFamilyOfName(std::string_view name) {
    // Drops the subset prefix, so "ABCDEF+CMTT10" is searched as "cmtt10" and gives Monospace.
    if (size_t plus = name.find('+'); plus != std::string_view::npos) name.remove_prefix(plus + 1);
    std::string lower(name);
    // Going through unsigned char keeps bytes above 127 from reaching tolower as negative values,
    // which is undefined.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (containsAny(lower, MonospaceWords)) return GenericFamily::Monospace;
    if (containsAny(lower, SansWords)) return GenericFamily::SansSerif;
    return std::nullopt;
}

GenericFamily genericFamilyOf(const GfxFont& font) {
    if (font.getName()) {
        if (std::optional<GenericFamily> named = genericFamilyOfName(*font.getName())) return *named;
    }
    // Reached also by named fonts without a known word; whatever is not fixed-width ends as Serif.
    if (font.isFixedWidth()) return GenericFamily::Monospace;
    return GenericFamily::Serif;
}

}  // namespace folivex::engine
