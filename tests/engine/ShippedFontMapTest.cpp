// The shipped "config.ini": the PDF faces it maps and the installed faces it
// names (scripts/install-deps installs the fonts the package recommends).
#include "engine/FontNameMap.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <strings.h>

namespace folivex::engine {
namespace {

// Checks the shipped font settings from two sides. The first test loads them into a FontNameMap
// and looks up PDF font names, expecting a given face for each. The second reads the file as plain
// text, collects the faces it names and asks fontconfig for each one, so its outcome depends on
// the fonts of the machine it runs on.
const std::string shippedFile = std::string(FOLIVEX_SOURCE_DIR) + "/resources/config.ini";

TEST(ShippedFontMap, MapsCjkAndCondensedFacesToThePackagedFonts) {
    FontNameMap map(shippedFile);
    // Some names carry an encoding suffix, such as -GBK-EUC-H or -Identity-V, and must still lead
    // to a face.
    const std::pair<const char*, const char*> cases[] = {{"SimSun", "WenQuanYi Micro Hei"},
                                                         {"SimHei", "WenQuanYi Micro Hei"},
                                                         {"SimSun-GBK-EUC-H", "WenQuanYi Micro Hei"},
                                                         {"PMingLiU", "WenQuanYi Micro Hei"},
                                                         {"MS-Mincho", "IPAMincho"},
                                                         {"MS Gothic", "IPAGothic"},
                                                         {"MS-PGothic", "IPAPGothic"},
                                                         {"Ryumin-Light-Identity-V", "IPAMincho"},
                                                         {"BatangChe", "NanumMyeongjo"},
                                                         {"Gulim", "NanumGothic"},
                                                         {"ArialNarrow", "Liberation Sans Narrow"},
                                                         {"CMMI10", "Latin Modern Math"}};
    for (auto [pdfName, face] : cases) {
        // lookup writes its answer over the name it is given, so each case needs its own copy.
        std::string name = pdfName;
        EXPECT_TRUE(map.lookup(name)) << pdfName;
        EXPECT_EQ(name, face) << pdfName;
    }
}

// Patterns from FcNameParse and FcFontMatch belong to the caller; this frees them on every way out
// of installed.
struct PatternDestroyer {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};

// fontconfig answers every request with some face; whether one of that
// face's family names is the one asked for tells whether it is installed.
bool installed(const std::string& face) {
    std::unique_ptr<FcPattern, PatternDestroyer> pattern(FcNameParse(reinterpret_cast<const FcChar8*>(face.c_str())));
    if (!pattern) return false;
    // fontconfig requires both substitutions before FcFontMatch, or the match may be wrong.
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result;
    std::unique_ptr<FcPattern, PatternDestroyer> match(FcFontMatch(nullptr, pattern.get(), &result));
    FcChar8* family = nullptr;
    // A face can have several family names, for example in different languages, so all are tried
    // until the index runs out. No match at all ends the loop at once.
    for (int i = 0; match && FcPatternGetString(match.get(), FC_FAMILY, i, &family) == FcResultMatch; ++i) {
        if (strcasecmp(reinterpret_cast<const char*>(family), face.c_str()) == 0) return true;
    }
    return false;
}

TEST(ShippedFontMap, NamesOnlyFacesThatAreInstalled) {
    std::ifstream file(shippedFile);
    ASSERT_TRUE(file) << shippedFile;
    std::set<std::string> faces;
    // Group 2 is the face: "OsFontName3=IPAGothic" gives "IPAGothic".
    const std::regex faceLine(R"(^(OsFontName\d+|DefaultFontName)=(.+)$)");
    for (std::string line; std::getline(file, line);) {
        std::smatch found;
        if (std::regex_match(line, found, faceLine)) faces.insert(found[2]);
    }
    // If the pattern no longer fitted the file, the loop below would have nothing to check and
    // would pass.
    ASSERT_GT(faces.size(), 10u);
    for (const std::string& face : faces) {
        EXPECT_TRUE(installed(face)) << face << " is not installed (scripts/install-deps installs the fonts)";
    }
}

}  // namespace
}  // namespace folivex::engine
