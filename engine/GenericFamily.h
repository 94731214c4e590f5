// Which CSS generic family a face falls back to: monospace, sans-serif or
// serif, from the words of its name first and the font descriptor's flags
// after, so that no text ends in the browser's default face by accident.
#pragma once

#include "engine/PageContent.h"

#include <optional>
#include <string_view>

class GfxFont;

namespace folivex::engine {

// From the name alone; nothing when the name says nothing.
std::optional<GenericFamily> genericFamilyOfName(std::string_view name);

// The name's word, else the fixed-width and serif flags, else serif.
GenericFamily genericFamilyOf(const GfxFont& font);

}  // namespace folivex::engine
