// The pieces of text capture that need no page: face-name clean-up, the
// font matrix, the recorder's vertical punctuation and orientation, and the
// font name map.
#include "engine/FaceNameCleanup.h"
#include "engine/FontNameMap.h"
#include "engine/GlyphGeometry.h"
#include "engine/TextRunRecorder.h"
#include "support/PdfBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>

namespace folivex::engine {
namespace {

// Calls the steps behind a text run directly, without a PDF page. cleanFaceName() takes the style
// out of a font name, glyphGeometry() turns four matrix entries into angle, size and slant,
// recordTextRun() appends a finished run to a page, and FontNameMap swaps the face for the one in
// a config file. The recorder tests use a map whose file does not exist, so faces stay unmapped.
// The map tests rewrite their file between lookups, so the order of their steps decides what is
// read.
struct FaceCase {
    std::string pdfName;
    std::string face;
    bool bold, italic;
};

TEST(FaceNameCleanup, CutsSuffixesPrefixAndRenamesChineseFaces) {
    // "Helvetica-BoldOblique" gives no italic here: the clean-up knows "Italic" after the bold
    // suffix but not "Oblique". "AB+CD+Gill" loses only the part up to its first plus, and that
    // part need not be six letters long.
    const FaceCase cases[] = {
        {"ABCDEF+Arial,BoldItalic", "Arial", true, true},
        {"Arial-BoldMT", "Arial", true, false},
        {"STSongStd-Light-Acro", "SimSun", false, false},
        {"STHeiti", "SimHei", false, false},
        {"Helvetica-BoldOblique", "Helvetica", true, false},
        {"Times-Italic", "Times", false, true},
        {"Foo-Black", "Foo", true, false},
        {"AB+CD+Gill", "CD+Gill", false, false},
        {"TimesNewRomanPS-BoldItalicMT", "TimesNewRomanPS", true, true},
        {"", "", false, false},
    };
    for (const FaceCase& c : cases) {
        SCOPED_TRACE(c.pdfName);
        // A copy, because cleanFaceName() edits the name in place.
        std::string name = c.pdfName;
        // Both flags start as false for each case, so a true one can only come from this name.
        bool bold = false, italic = false;
        cleanFaceName(name, bold, italic);
        EXPECT_EQ(name, c.face);
        EXPECT_EQ(bold, c.bold);
        EXPECT_EQ(italic, c.italic);
    }
}

TEST(GlyphGeometry, AngleSizeAndShearFromTheFontMatrix) {
    // Device space grows downwards: an upright 12 px glyph is (12, 0, 0, -12).
    GlyphGeometry upright = glyphGeometry(12, 0, 0, -12);
    EXPECT_EQ(upright.angle, 0);
    EXPECT_EQ(upright.size, 12);
    EXPECT_FALSE(upright.slanted);
    // The baseline (12, 0) is level, but the upright (3, -12) leans, so the two are no longer at
    // right angles.
    GlyphGeometry sheared = glyphGeometry(12, 0, 3, -12);
    EXPECT_TRUE(sheared.slanted);
    EXPECT_EQ(sheared.size, 12);  // |(3, -12)| = 12.37
    // The baseline (0, -10) points up the screen, since device y grows downwards; that is 90
    // degrees.
    GlyphGeometry turned = glyphGeometry(0, -10, -10, 0);
    EXPECT_DOUBLE_EQ(std::round(turned.angle), 90);
    EXPECT_FALSE(turned.slanted);  // only upright baselines are checked for a shear
    EXPECT_EQ(glyphGeometry(0, 0, 0, 0).size, 0);
    // The size stops at the largest int32, because converting a double beyond the range to an
    // integer is undefined.
    EXPECT_EQ(glyphGeometry(1e300, 0, 0, 1e300).size, std::numeric_limits<int32_t>::max());
    double nan = std::nan("");
    // NaN must not reach the integer conversion either; size and angle both fall back to 0.
    GlyphGeometry broken = glyphGeometry(nan, 0, 0, nan);
    EXPECT_EQ(broken.size, 0);
    EXPECT_EQ(broken.angle, 0);
}

TEST(TextRunRecorder, OrientationStaysWithinATurn) {
    // The angle is rounded to whole degrees and then brought into one turn: -0.4 becomes 0, 179.6
    // becomes 180, and 359.6 becomes 360, which is 0 again. Negative angles gain a full turn, so
    // -2 becomes 358, or 3580 tenths.
    const std::pair<double, int32_t> cases[] = {{-2, 3580}, {-0.4, 0},    {179.6, 1800}, {359.6, 0},
                                                {90, 900},  {-180, 1800}, {360, 0}};
    // With no file to read no name is found, so the face stays as the test set it.
    FontNameMap noMap("/nonexistent/config.ini");
    for (auto [angle, orientation] : cases) {
        SCOPED_TRACE(angle);
        PageContent page;
        GlyphRun run;
        run.text = u"A";
        run.faceName = "Face";
        run.angle = angle;
        recordTextRun(&page, run, noMap);
        ASSERT_EQ(page.elements.size(), 1u);
        EXPECT_EQ(std::get<TextRun>(page.elements[0]).orientation, orientation);
    }
    // The second argument is added in tenths: 900 + 2700 = 3600, a full turn, which wraps to 0.
    EXPECT_EQ(orientationTenths(90, 2700), 0);
}

// Vertical writing turns punctuation: "@" face, 270 degrees more, moved up
// by the size and along by an eighth of size and advance.
TEST(TextRunRecorder, VerticalPunctuationMovesAndTurns) {
    struct Case {
        char16_t unit;
        double angle;
        int32_t x, y, orientation;
        std::string face;
    };
    // The full stop, the long-vowel mark and the opening bracket turn, while the ideograph keeps
    // its place and angle and loses only the "@". In the upright cases the move is 24 / 8 = 3
    // along and 24 - 16 / 8 = 22 up, from (100, 200) to (103, 178).
    const Case cases[] = {
        {0x3002, 0, 100 + 3, 200 - 24 + 2, 2700, "@Mincho"},
        {0x30FC, 0, 103, 178, 2700, "@Mincho"},
        {0xFF08, 0, 103, 178, 2700, "@Mincho"},
        {0x4E00, 0, 100, 200, 0, "Mincho"},
        // sin and cos of the rounded radians miss 1 and 0 by a hair: the cut
        // toward zero then takes one pixel more.
        {0x3002, 90, 100 - 16 + 3, 200 - 1 - 2, 900 + 2700 - 3600, "@Mincho"},
        {0x3002, 180, 100 - 1 - 3, 200 + 24 + 2, 1800 + 2700 - 3600, "@Mincho"},
    };
    FontNameMap noMap("/nonexistent/config.ini");
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.unit));
        PageContent page;
        GlyphRun run;
        run.x = 100;
        run.y = 200;
        run.exactX = 100.25;
        run.exactY = 200.5;
        // The eighths of advance and size are 2 and 3; as they differ, swapping them would change
        // the result.
        run.advance = 16;
        run.size = 24;
        run.text = std::u16string(1, c.unit);
        run.faceName = "@Mincho";  // an "@" of the PDF's own goes first
        run.angle = c.angle;
        // Set for all the cases, so the character alone decides whether a glyph turns.
        run.vertical = true;
        recordTextRun(&page, run, noMap);
        ASSERT_EQ(page.elements.size(), 1u);
        const TextRun& text = std::get<TextRun>(page.elements[0]);
        EXPECT_EQ(text.x, c.x);
        EXPECT_EQ(text.y, c.y);
        // Plain equality is right here: 0.25 and 0.5 are exact in binary, and the move is a whole
        // number of pixels.
        EXPECT_EQ(text.exactX, c.x + 0.25);  // moved as the whole pixels are
        EXPECT_EQ(text.exactY, c.y + 0.5);
        EXPECT_EQ(text.orientation, c.orientation);
        EXPECT_EQ(text.faceName, c.face);
    }
}

TEST(TextRunRecorder, NothingWithoutTextOrFaceAndLongFacesAreCut) {
    FontNameMap noMap("/nonexistent/config.ini");
    PageContent page;
    GlyphRun run;
    run.faceName = "Face";
    recordTextRun(&page, run, noMap);  // no text
    run.text = u"A";
    run.faceName.clear();
    recordTextRun(&page, run, noMap);  // no face
    recordTextRun(nullptr, run, noMap);
    // The three calls above share this page, so one check covers them.
    EXPECT_TRUE(page.elements.empty());
    // Faces are cut to 31 bytes, and the 40 letters lose nine.
    run.faceName = std::string(40, 'F');
    recordTextRun(&page, run, noMap);
    // 30 letters and a two-byte character make 32 bytes. A cut at 31 would leave half of the
    // character, so it goes altogether and 30 bytes remain.
    run.faceName = std::string(30, 'F') + "\xC3\xA9";  // would end inside a UTF-8 sequence
    recordTextRun(&page, run, noMap);
    ASSERT_EQ(page.elements.size(), 2u);
    EXPECT_EQ(std::get<TextRun>(page.elements[0]).faceName, std::string(31, 'F'));
    EXPECT_EQ(std::get<TextRun>(page.elements[1]).faceName, std::string(30, 'F'));
    EXPECT_EQ(std::get<TextRun>(page.elements[0]).text, u"A");
}

class FontNameMapFile : public ::testing::Test {
protected:
    std::string write(const std::string& content) {
        std::string path = testing::makeTestFolder("FontNameMap") + "/config.ini";
        // The stream is a temporary and closes at the end of the statement, so the text is on disk
        // before a map reads it.
        std::ofstream(path) << content;
        return path;
    }
};

TEST_F(FontNameMapFile, FirstEqualNameWinsCaseSensitively) {
    // Section and key names are written here in other cases than in the tests below and are still
    // found; only the font names themselves are compared by case.
    FontNameMap map(write("[fontnamemapping]\nfontcount=3\nDefaultFontName=Liberation Sans\n"
                          "PdfFontName1=ArialMT\nOsFontName1=Arial\nPdfFontName2=ArialMT\nOsFontName2=Second\n"
                          "PdfFontName3=Long\nOsFontName3=" +
                          std::string(40, 'x') + "\n"));
    std::string name = "ArialMT";
    EXPECT_TRUE(map.lookup(name));
    EXPECT_EQ(name, "Arial");
    name = "arialmt";
    EXPECT_FALSE(map.lookup(name));
    EXPECT_EQ(name, "arialmt");
    name = "Long";
    EXPECT_TRUE(map.lookup(name));
    // The 40-letter face from the file is cut to 31 bytes, the same limit the recorder keeps.
    EXPECT_EQ(name, std::string(31, 'x'));
}

TEST_F(FontNameMapFile, MissingPairKeysMapDefaultToDefault) {
    // The count promises two pairs but the file has one. The missing keys of the second pair read
    // as "Default", so looking up that name succeeds and changes nothing.
    FontNameMap map(write("[FontNameMapping]\nFontCount=2\nPdfFontName1=ArialMT\nOsFontName1=Arial\n"));
    std::string name = "Default";
    EXPECT_TRUE(map.lookup(name));
    EXPECT_EQ(name, "Default");
}

TEST_F(FontNameMapFile, ReadsAgainUntilAPositiveCountIsFound) {
    // The pair is there, but with a count of 0 the file does not count as loaded.
    std::string path = write("[FontNameMapping]\nFontCount=0\nPdfFontName1=A\nOsFontName1=B\n");
    FontNameMap map(path);
    std::string name = "A";
    EXPECT_FALSE(map.lookup(name));
    EXPECT_FALSE(map.loaded());
    std::ofstream(path, std::ios::trunc) << "[FontNameMapping]\nFontCount=1\nPdfFontName1=A\nOsFontName1=B\n";
    EXPECT_FALSE(map.lookup(name));  // looked for again on the next page, not at every glyph
    // Permits one more attempt; the file itself is read at the next lookup.
    map.retryLoad();
    EXPECT_TRUE(map.lookup(name));
    EXPECT_EQ(name, "B");
    std::ofstream(path, std::ios::trunc) << "[FontNameMapping]\nFontCount=1\nPdfFontName1=A\nOsFontName1=C\n";
    name = "A";
    EXPECT_TRUE(map.lookup(name));
    EXPECT_EQ(name, "B");  // loaded once for the life of the map
}

TEST_F(FontNameMapFile, MapsThatSharePairsReadTheFileOnce) {
    std::string path = write("[FontNameMapping]\nFontCount=0\n");
    FontNameMap first(path), second(path), alone(path);
    // From here on both maps use one set of pairs, while `alone` keeps its own.
    second.sharePairs(first);
    std::string name = "A";
    EXPECT_FALSE(second.lookup(name));  // an empty file is no reading for either
    std::ofstream(path, std::ios::trunc) << "[FontNameMapping]\nFontCount=1\nPdfFontName1=A\nOsFontName1=B\n";
    // The failed lookup through `second` does not hold `first` back: it makes its own attempt and
    // fills the pairs for both.
    EXPECT_TRUE(first.lookup(name));
    EXPECT_EQ(name, "B");
    std::ofstream(path, std::ios::trunc) << "[FontNameMapping]\nFontCount=1\nPdfFontName1=A\nOsFontName1=C\n";
    // The shared pairs are loaded by now, so this does not bring in the changed file: `second`
    // still answers "B".
    second.retryLoad();
    for (FontNameMap* map : {&second, &alone}) {
        name = "A";
        // This is the first lookup through `alone`, so it reads the file as it stands now and
        // finds "C".
        EXPECT_TRUE(map->lookup(name));
        EXPECT_EQ(name, map == &second ? "B" : "C");  // the shared reading, else a reading of its own
    }
}

TEST(FontNameMap, ShippedFileMapsCommonPdfFacesToInstalledOnes) {
    // Reads config.ini from the source tree, so a change to the shipped file is tested without
    // installing it.
    FontNameMap map(std::string(FOLIVEX_SOURCE_DIR) + "/resources/config.ini");
    const std::pair<const char*, const char*> cases[] = {
        {"Helvetica", "Liberation Sans"}, {"ArialMT", "Liberation Sans"}, {"TimesNewRomanPSMT", "Liberation Serif"},
        {"Times", "Liberation Serif"},    {"Courier", "Liberation Mono"}, {"CMR10", "Latin Modern Roman"}};
    for (auto [pdfName, face] : cases) {
        std::string name = pdfName;
        // A true result means a pair was found, so a face missing from the file is reported by its
        // PDF name.
        EXPECT_TRUE(map.lookup(name)) << pdfName;
        EXPECT_EQ(name, face);
    }
}

}  // namespace
}  // namespace folivex::engine
