/*
 * Checks how a line of glyphs with known positions becomes HTML, and how pixel lengths are written
 * as text. Each fitting case lists pieces in reading order, passes them to fitBlock, and compares
 * the block-wide letter and word spacing and the marked-up HTML with what is expected. The pixel
 * cases run one value through three functions that have to agree with each other.
 */
#include "html/BlockFit.h"
#include "html/RunJoining.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace folivex::html;

namespace {

// The character count is passed separately because the letter may hold tags: "f<i>i</i>" counts as
// 2, so a 2px gap after it becomes 1px of letter spacing.
TextPiece glyph(const std::string& letter, double x, double width = 10, int characters = 1) {
    return {TextPiece::Glyph, letter, width, x, characters};
}

// The position is 0 wherever the space stands; its real room shows only in the glyphs around it.
TextPiece space(double width = 5) { return {TextPiece::Space, " ", width, 0, 1}; }

TextPiece markup(const std::string& html) { return {TextPiece::Markup, html}; }

struct FitCase {
    const char* what;
    std::vector<TextPiece> pieces;
    double letterSpacing;
    double wordSpacing;
    // Holds only the marks left over once the block's own spacing is applied.
    std::string html;
};

}  // namespace

// Each glyph must land where the PDF puts it, and a kerned pair must keep
// its first glyph's box from running into the second (browser word boxes
// of split text collided when the second glyph was moved by a margin).
TEST(BlockFitTest, GlyphsLandWhereThePdfPutsThemWithTheFewestMarks) {
    // Letter spacing counts on spaces too: with -0.8, c at 18.4 ends at 27.6, and the space takes
    // 4.2, putting d at 31.8. In the margin case, c ends at 60 and two spaces of 5 + 10 reach 90,
    // so d at 90.56 needs 0.56px.
    const std::vector<FitCase> cases = {
        {"natural widths need nothing", {glyph("a", 0), glyph("b", 10), space(), glyph("c", 25)}, 0, 0, "ab c"},
        {"a kerned pair: the first glyph's own spacing",
         {glyph("V", 0), glyph("o", 9), glyph("r", 19), glyph("w", 29)},
         0,
         0,
         "<span style=\"letter-spacing:-1px\">V</span>orw"},
        {"squeezed letters: the block's spacing, not one mark a letter",
         {glyph("a", 0), glyph("b", 9.2), glyph("c", 18.4), space(), glyph("d", 31.8), glyph("e", 41)},
         -0.8,
         0,
         "abc de"},
        {"wider spaces: the block's word spacing; one odd space its own",
         {glyph("a", 0), space(), glyph("b", 17), space(), glyph("c", 34), space(), glyph("d", 54)},
         0,
         2,
         "a b c<span style=\"word-spacing:5px\"> </span>d"},
        {"a ligature spreads its spacing over its characters",
         {glyph("f<i>i</i>", 0, 10, 2), glyph("x", 12), glyph("y", 22), glyph("z", 32)},
         0,
         0,
         "<span style=\"letter-spacing:1px\">f<i>i</i></span>xyz"},
        {"markup between glyphs does not hide the pair",
         {glyph("T", 0), markup("<b>"), glyph("o", 8.5), markup("</b>"), glyph("p", 18.5), glyph("q", 28.5)},
         0,
         0,
         "<span style=\"letter-spacing:-1.5px\">T</span><b>o</b>pq"},
        {"a glyph the spaces before it leave too far off is moved by a margin",
         {glyph("a", 0), space(), glyph("b", 25), space(), glyph("c", 50), space(), space(), glyph("d", 90.56)},
         0,
         10,
         "a b c  <span style=\"margin-left:0.56px\">d</span>"},
        {"a spread-out block stays at its natural width", {glyph("a", 0), glyph("b", 1e6)}, 0, 0, "ab"},
    };
    for (const FitCase& c : cases) {
        FittedBlock fitted = fitBlock(c.pieces);
        EXPECT_DOUBLE_EQ(fitted.letterSpacing, c.letterSpacing) << c.what;
        EXPECT_DOUBLE_EQ(fitted.wordSpacing, c.wordSpacing) << c.what;
        EXPECT_EQ(fitted.html, c.html) << c.what;
    }
}

// Pixels as CSS gets them: two decimals at most, no trailing zeros, no
// negative zero; appended and tested for zero alike.
TEST(PixelTextTest, WritesTwoDecimalsWithoutTrailingZeros) {
    const std::pair<double, const char*> cases[] = {
        {0, "0"},     {0.004, "0"}, {-0.004, "0"},       {0.006, "0.01"}, {-0.006, "-0.01"},
        {1.5, "1.5"}, {100, "100"}, {-12.345, "-12.35"}, {0.1, "0.1"},    {1e7, "10000000"},
    };
    for (const auto& [pixels, text] : cases) {
        EXPECT_EQ(pixelText(pixels), text) << pixels;
        // Starting from a non-empty string shows that appending keeps what was there.
        std::string appended = "x";
        appendPixelText(appended, pixels);
        EXPECT_EQ(appended, std::string("x") + text) << pixels;
        // The zero test follows the rounded text, not the number: 0.004 counts as zero, 0.006 does
        // not.
        EXPECT_EQ(writtenAsZero(pixels), std::string(text) == "0") << pixels;
    }
}
