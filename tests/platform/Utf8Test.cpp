/*
 * Checks the conversion to UTF-8 from two sides: whole UTF-16 strings through utf16ToUtf8, and
 * single code points through appendUtf8. Whatever has no valid encoding must come out as U+FFFD,
 * the bytes EF BF BD.
 */
#include "platform/Utf8.h"

#include <gtest/gtest.h>

namespace folivex::platform {
namespace {

TEST(Utf8Test, Utf16BecomesUtf8WithUnpairedSurrogatesReplaced) {
    struct Case {
        std::u16string units;
        std::string bytes;
    } cases[] = {
        {u"", ""},
        {u"Ab", "Ab"},
        {u"\u00E9\u4E2D", "\xC3\xA9\xE4\xB8\xAD"},
        {u"\U0001D11E", "\xF0\x9D\x84\x9E"},  // a surrogate pair joins
        {u"\xD834", "\xEF\xBF\xBD"},          // a high surrogate at the end
        {u"\xDD1Ex", "\xEF\xBF\xBDx"},        // a low surrogate alone
        {u"\xD834\xD834\xDD1E", "\xEF\xBF\xBD\xF0\x9D\x84\x9E"},
        {std::u16string(u"a\0b", 3), std::string("a\0b", 3)},  // zero units are kept
        {u"\xFFFF", "\xEF\xBF\xBF"},
    };
    for (const Case& c : cases) EXPECT_EQ(utf16ToUtf8(c.units), c.bytes) << c.bytes;
}

TEST(Utf8Test, CodePointsThatCannotBeEncodedBecomeTheReplacementCharacter) {
    for (char32_t point : {char32_t(0xD800), char32_t(0xDFFF), char32_t(0x110000)}) {
        // The string starts non-empty to show that the call appends and keeps what was there.
        std::string out = "x";
        appendUtf8(out, point);
        EXPECT_EQ(out, "x\xEF\xBF\xBD") << unsigned(point);
    }
    std::string out;
    // One below the rejected 0x110000: the last code point, in four bytes.
    appendUtf8(out, 0x10FFFF);
    EXPECT_EQ(out, "\xF4\x8F\xBF\xBF");
}

}  // namespace
}  // namespace folivex::platform
