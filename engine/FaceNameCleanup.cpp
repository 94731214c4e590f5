/*
 * Shortens the name in place, so each step searches only what the step before has left.
 */
#include "engine/FaceNameCleanup.h"

#include <initializer_list>

namespace folivex::engine {

namespace {

// Cuts `name` where the first of `suffixes` (tried in order) begins.
bool cutAtFirstOf(std::string& name, std::initializer_list<const char*> suffixes) {
    for (const char* suffix : suffixes) {
        size_t at = name.find(suffix);
        if (at != std::string::npos) {
            name.resize(at);
            return true;
        }
    }
    return false;
}

}  // namespace

void cleanFaceName(std::string& name, bool& bold, bool& italic) {
    // "ABCDEF+Arial-BoldItalic" is cut at "Italic" to "ABCDEF+Arial-Bold", then at "-Bold", and
    // ends as "Arial" with both flags set. The bare suffix comes after the dashed one, which takes
    // its dash along.
    if (cutAtFirstOf(name, {",Italic", "-Italic", "Italic"})) italic = true;
    if (cutAtFirstOf(name, {",Bold", "-Bold", "Bold", "-Black"})) bold = true;
    size_t plus = name.find('+');
    if (plus != std::string::npos) name.erase(0, plus + 1);
    if (name.find("STHeiti") != std::string::npos) name = "SimHei";
    if (name.find("STSong") != std::string::npos) name = "SimSun";
}

}  // namespace folivex::engine
