/*
 * Checks that hexColor writes a colour word as six hex digits, red first, with the letter case its
 * second argument asks for.
 */
#include "engine/ColorText.h"

#include <gtest/gtest.h>

namespace folivex::engine {
namespace {

TEST(ColorTextTest, ColourWordBecomesRedGreenBlueDigits) {
    struct Case {
        ColorWord color;
        HexDigits digits;
        const char* text;
    } cases[] = {
        {makeColorWord(0, 0, 0), HexDigits::Upper, "000000"},
        {makeColorWord(0xAB, 0x0C, 0xEF), HexDigits::Upper, "AB0CEF"},
        {makeColorWord(0xAB, 0x0C, 0xEF), HexDigits::Lower, "ab0cef"},
        {0xFFFFFFFF, HexDigits::Upper, "FFFFFF"},  // the unused top byte is left out
    };
    for (const Case& c : cases) EXPECT_EQ(hexColor(c.color, c.digits), c.text) << c.text;
    // The second argument may be left out; parts below 16 keep their leading zero.
    EXPECT_EQ(hexColor(makeColorWord(1, 2, 3)), "010203");
}

}  // namespace
}  // namespace folivex::engine
