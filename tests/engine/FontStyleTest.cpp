// The weight and slant words of face names, one row per pattern.
#include "engine/FontStyle.h"

#include <gtest/gtest.h>

#include <string>

namespace folivex::engine {
namespace {

// Checks two rules about face names: styleOfFontName must read bold and italic out of a name, and
// dropStyleOfStyledFace must clear the flags that a substitute face already carries in its own
// name. Both tests run a table of names through one function and compare the two flags separately,
// so a failing row shows which flag is wrong. Rows are independent and share no state.
struct NameCase {
    const char* name;
    bool bold;
    bool italic;
};

// Neighbouring rows differ by a letter or two to pin where a pattern ends: CMMI10 is italic only,
// CMMIB10 is both, and CMR10 is neither. The first row also shows that a subset prefix such as
// "ABCDEF+" must not hide the name behind it.
TEST(FontStyle, FaceNameWordsGiveBoldAndItalic) {
    const NameCase cases[] = {
        {"ABCDEF+CMBX10", true, false},
        {"CMBXTI10", true, true},
        {"CMBXSL10", true, true},
        {"CMB10", true, false},
        {"CMBR10", false, false},  // CM Bright, not bold
        {"CMSSBX10", true, false},
        {"CMSSDC10", true, false},
        {"CMSSI10", false, true},
        {"CMTI10", false, true},
        {"CMSL10", false, true},
        {"CMITT10", false, true},
        {"CMMI10", false, true},
        {"CMMIB10", true, true},
        {"CMR10", false, false},
        {"CMSY10", false, false},
        {"SFBX1000", true, false},
        {"SFSX1000", true, false},
        {"SFBI1000", true, true},
        {"SFTI1000", false, true},
        {"SFSL1000", false, true},
        {"SFSI1000", false, true},
        {"SFRM1000", false, false},
        {"LMRoman10-Bold", true, false},
        {"LMRoman10-Demi", true, false},
        {"LMSans10-Oblique", false, true},
        {"LMRoman10-DemiOblique", true, true},
        {"NimbusRomNo9L-Medi", true, false},
        {"NimbusRomNo9L-MediItal", true, true},
        {"NimbusRomNo9L-ReguItal", false, true},
        {"FranklinGothic-Medium", false, false},  // medium is not bold
        {"MyriadPro-Semibold", true, false},
        {"SourceSansPro-SemiBold", true, false},
        {"FranklinGothic-Demi", true, false},
        {"Futura-Demibold", true, false},
        {"Avenir-Heavy", true, false},
        {"Arial-Black", true, false},
        {"Helvetica-BoldOblique", true, true},
        {"Palatino-Italic", false, true},
        {"Utopia-Slanted", false, true},
        {"Digital-Regular", false, false},
        {"Blackadder", false, false},  // a word that only begins like one
    };
    for (const NameCase& c : cases) {
        FontStyle style = styleOfFontName(c.name);
        // The name is added to the message because the line number is the same for every row.
        EXPECT_EQ(style.bold, c.bold) << c.name;
        EXPECT_EQ(style.italic, c.italic) << c.name;
    }
}

// Each row starts with both styles wanted, so the expected values show what the face takes away:
// "Arial Black" is already heavy, which clears bold and leaves italic, while "Liberation Serif"
// clears neither.
TEST(FontStyle, StyledSubstituteFacesAreNotStyledTwice) {
    const struct {
        std::string face;
        bool bold, italic;  // what is left of bold and italic both set
    } cases[] = {
        {"Liberation Serif", true, true},
        {"Liberation Sans Narrow Bold", false, true},
        {"Arial Black", false, true},
        {"DejaVu Serif Condensed Italic", true, false},
    };
    for (const auto& c : cases) {
        // Set again for each row, because the call changes both flags in place.
        bool bold = true, italic = true;
        dropStyleOfStyledFace(c.face, bold, italic);
        EXPECT_EQ(bold, c.bold) << c.face;
        EXPECT_EQ(italic, c.italic) << c.face;
    }
}

}  // namespace
}  // namespace folivex::engine
