/*
 * Checks that a colour turns into six hex digits, red first, in the requested letter case.
 */
#include "platform/ColorText.h"

#include <gtest/gtest.h>

namespace folivex::platform {
namespace {

TEST(ColorTextTest, ColourBecomesRedGreenBlueDigits) {
    struct Case {
        Rgb color;
        HexDigits digits;
        const char* text;
    } cases[] = {
        {{0, 0, 0}, HexDigits::Upper, "000000"},
        {{0xAB, 0x0C, 0xEF}, HexDigits::Upper, "AB0CEF"},
        {{0xAB, 0x0C, 0xEF}, HexDigits::Lower, "ab0cef"},
        {rgbOfColourWord(0xFFFFFFFF), HexDigits::Upper, "FFFFFF"},  // the unused top byte is left out
    };
    for (const Case& c : cases) EXPECT_EQ(hexColor(c.color, c.digits), c.text) << c.text;
    // Each channel is padded to two digits, so 1, 2, 3 gives `010203`; this call also relies on
    // the default digit style.
    EXPECT_EQ(hexColor({1, 2, 3}), "010203");
}

}  // namespace
}  // namespace folivex::platform
