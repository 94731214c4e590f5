// Turns a PDF base font name into a face name: style suffixes become the
// bold and italic flags, the subset prefix goes, and the two Apple Chinese
// faces get their Windows names.
#pragma once

#include <string>

namespace folivex::engine {

// Cuts `name` at its italic suffix (",Italic", "-Italic", "Italic"), then at
// its bold suffix (",Bold", "-Bold", "Bold", "-Black"), setting the flag of
// each suffix found; then drops everything up to the first '+' and renames
// STHeiti to SimHei and STSong to SimSun. Flags already set stay set.
void cleanFaceName(std::string& name, bool& bold, bool& italic);

}  // namespace folivex::engine
