// Link borders and link areas, and where they fall among the page's elements.
#include "engine/EngineFixture.h"

#include <optional>
#include <regex>

using namespace folivex::engine;
using namespace folivex::testing;

namespace {

// Border and action are complete dictionary entries pasted in as text, so an empty string leaves
// the entry out.
std::string linkAnnotation(const std::string& rect, const std::string& border, const std::string& action) {
    return "<< /Type /Annot /Subtype /Link /Rect " + rect + " " + border + " " + action + " >>";
}

// The colour expected of link borders, even where the annotation's /C asks for another.
const ColorWord Blue = makeColorWord(0, 0, 255);

}  // namespace

struct LinkTargetCase {
    const char* name;
    // The word SECOND is replaced by a reference to the second page, whose object number is not
    // known until the PDF is built.
    std::string action;
    // An empty string differs from none: the link area exists but its target text is empty, as for
    // a named destination that is not found.
    std::optional<std::string> target;  // none: no link area
};

class LinkTargetTest : public ::testing::TestWithParam<LinkTargetCase> {};

TEST_P(LinkTargetTest, ActionGivesTheTargetText) {
    const LinkTargetCase& c = GetParam();
    PdfBuilder pdf;
    // The first page must list the link, and the link may refer to the second page, so a
    // placeholder object takes the number now and is filled once both pages exist.
    int link = pdf.addObject("null");
    PageSetup first;
    first.annotationObjects = {link};
    pdf.addPage("", first);
    int second = pdf.addPage("");
    pdf.setObject(link, linkAnnotation("[10 10 110 60]", "/Border [0 0 0]",
                                       std::regex_replace(c.action, std::regex("SECOND"), PdfBuilder::ref(second))));
    // Entries the cases rely on: /Dests resolves the name chapter to page 2, and the /URI base
    // completes the relative page.html while an absolute address stays as it is.
    pdf.addCatalogEntries("/Dests << /chapter [" + PdfBuilder::ref(second) +
                          " /Fit] >> /URI << /Base (http://example.com/docs/) >>");

    Extraction result = extractFixture(pdf, testName());
    ASSERT_TRUE(result.page);
    // An action without a link area must still leave a captured page, so the page is asserted
    // before this return.
    if (!c.target) {
        EXPECT_TRUE(result.links.empty());
        return;
    }
    ASSERT_EQ(result.links.size(), 1u);
    EXPECT_EQ(linkTargetText(result.links[0].target), *c.target);
}

// The two remote cases differ in form: an explicit destination gives the actionGoToR prefix and
// the file, a named one the bare file name. The last argument turns each case name into the test's
// name, so names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Actions, LinkTargetTest,
    ::testing::Values(
        LinkTargetCase{"ExplicitPage", "/Dest [SECOND /Fit]", "actionGoTo:2"},
        LinkTargetCase{"GoToAction", "/A << /S /GoTo /D [SECOND /XYZ 0 0 0] >>", "actionGoTo:2"},
        LinkTargetCase{"NamedDestination", "/A << /S /GoTo /D /chapter >>", "actionGoTo:2"},
        LinkTargetCase{"MissingNamedDestination", "/A << /S /GoTo /D (nowhere) >>", ""},
        LinkTargetCase{"PageObjectOutsideThePageTree", "/Dest [4 0 R /Fit]", "actionGoTo:0"},
        LinkTargetCase{"RemoteExplicit", "/A << /S /GoToR /F (other.pdf) /D [0 /Fit] >>", "actionGoToR:other.pdf"},
        LinkTargetCase{"RemoteNamed", "/A << /S /GoToR /F (other.pdf) /D (intro) >>", "other.pdf"},
        LinkTargetCase{"Launch", "/A << /S /Launch /F (notes.txt) >>", "actionLaunch:notes.txt"},
        LinkTargetCase{"Uri", "/A << /S /URI /URI (http://example.com/a) >>", "actionURI:http://example.com/a"},
        LinkTargetCase{"RelativeUri", "/A << /S /URI /URI (page.html) >>",
                       "actionURI:http://example.com/docs/page.html"},
        LinkTargetCase{"NamedAction", "/A << /S /Named /N /NextPage >>", std::nullopt},
        LinkTargetCase{"JavaScript", "/A << /S /JavaScript /JS (app.alert(1)) >>", std::nullopt},
        LinkTargetCase{"NoAction", "", std::nullopt}),
    [](const ::testing::TestParamInfo<LinkTargetCase>& info) { return std::string(info.param.name); });

TEST(LinkAreaTest, RectangleIsConvertedToPagePixels) {
    PdfBuilder pdf;
    PageSetup setup;
    // The rectangle starts with its upper right corner, so left and right, top and bottom must be
    // put in order.
    setup.annotations = {linkAnnotation("[110 60 10 10]", "/Border [0 0 0]", "/A << /S /URI /URI (http://a.b/) >>")};
    pdf.addPage("", setup);
    Extraction result = extractFixture(pdf, testName(), 144);
    ASSERT_EQ(result.links.size(), 1u);
    const LinkSpot& spot = result.links[0];
    EXPECT_EQ(spot.left, 20);
    EXPECT_EQ(spot.right, 220);
    // 144 dpi doubles the PDF's points, and y is measured from the top instead of the bottom: the
    // upper edge at 60 points becomes 1584 - 120 = 1464, the lower one at 10 becomes 1564.
    EXPECT_EQ(spot.top, 1584 - 120);
    EXPECT_EQ(spot.bottom, 1584 - 20);
    EXPECT_TRUE(elementsOf(*result.page, ElementKind::Line).empty());  // /Border [0 0 0]
}

TEST(LinkBorderTest, BorderIsFourBlueLinesOfTheUntransformedWidth) {
    PdfBuilder pdf;
    PageSetup setup;
    setup.annotations = {
        linkAnnotation("[10 10 110 60]", "/Border [0 0 2] /C [1 0 0]", "/A << /S /Named /N /NextPage >>")};
    pdf.addPage("", setup);
    Extraction result = extractFixture(pdf, testName(), 144);
    ASSERT_TRUE(result.page);
    std::vector<const PageElement*> lines = elementsOf(*result.page, ElementKind::Line);
    ASSERT_EQ(lines.size(), 4u);
    for (const PageElement* element : lines) {
        EXPECT_EQ(std::get<LineSegment>(*element).width, 2);
        EXPECT_EQ(std::get<LineSegment>(*element).color, Blue);
        EXPECT_EQ(std::get<LineSegment>(*element).pen, PenStyle::Solid);
    }
    // The outline starts at the lower left corner, (2 * 10, 1584 - 2 * 10), and draws the bottom
    // edge first. The fourth line ends where the first began, which closes it.
    EXPECT_EQ(startOf(lines[0]), (PixelPoint{20, 1564}));
    EXPECT_EQ(endOf(lines[0]), (PixelPoint{220, 1564}));
    EXPECT_EQ(endOf(lines[3]), (PixelPoint{20, 1564}));
    EXPECT_TRUE(result.links.empty());  // a named action has no link area
}

TEST(LinkBorderTest, MissingBorderEntryMeansWidthOne) {
    PdfBuilder pdf;
    PageSetup setup;
    // No /Border entry is written at all; the PDF default then applies, a solid border of width 1,
    // unlike the explicit zero that draws nothing.
    setup.annotations = {linkAnnotation("[10 10 110 60]", "", "/A << /S /URI /URI (http://a.b/) >>")};
    pdf.addPage("", setup);
    Extraction result = extractFixture(pdf, testName());
    std::vector<const PageElement*> lines = elementsOf(*result.page, ElementKind::Line);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(std::get<LineSegment>(*lines[0]).width, 1);
}

// Content first, then every link border in annotation order, then the
// appearances of the other annotations, whatever their place in /Annots.
TEST(LinkBorderTest, BordersComeAfterTheContentAndBeforeOtherAnnotations) {
    PdfBuilder pdf;
    int appearance = pdf.addStream("/Type /XObject /Subtype /Form /BBox [0 0 50 50]", "0 1 0 rg 0 0 50 50 re f");
    PageSetup setup;
    // The square is listed first on purpose: if annotations were drawn simply in list order, its
    // fill would come before the borders.
    setup.annotations = {
        "<< /Type /Annot /Subtype /Square /Rect [300 300 350 350] /AP << /N " + PdfBuilder::ref(appearance) + " >> >>",
        linkAnnotation("[10 10 110 60]", "/Border [0 0 1]", "/A << /S /URI /URI (http://a.b/1) >>"),
        linkAnnotation("[10 100 110 160]", "/Border [0 0 3]", "/A << /S /URI /URI (http://a.b/2) >>")};
    pdf.addPage("0 0 m 5 5 l S", setup);
    Extraction result = extractFixture(pdf, testName());
    ASSERT_TRUE(result.page);

    std::vector<int32_t> lineWidths;
    size_t lastBorder = 0;
    // Zero means that no fill was found yet; the assertion after the loop relies on this to catch
    // a missing one.
    size_t firstFill = 0;
    for (size_t i = 0; i < result.page->elements.size(); ++i) {
        const PageElement& e = result.page->elements[i];
        if (const auto* line = std::get_if<LineSegment>(&e)) {
            lineWidths.push_back(line->width);
            // This keeps the last border while the fill below keeps the first, so comparing the
            // two indexes covers every border and every fill.
            if (line->color == Blue) lastBorder = i;
        }
        const auto* path = std::get_if<PaintedPath>(&e);
        // The content's own line is a stroked path, so the stroke test keeps it from being taken
        // for the square's fill.
        if (path && !path->stroke && firstFill == 0) firstFill = i;
    }
    // The two borders after the content's line (a path); the square's fill after them.
    EXPECT_EQ(kindOf(result.page->elements.at(1)), ElementKind::Path);
    // Four lines of width 1 and then four of width 3 show that each border stays together and that
    // the borders keep their order in the list.
    EXPECT_EQ(lineWidths, (std::vector<int32_t>{1, 1, 1, 1, 3, 3, 3, 3}));
    ASSERT_GT(firstFill, 0u);
    EXPECT_GT(firstFill, lastBorder);
    // The square adds no link area, so the indexes in links count link annotations and not places
    // in /Annots.
    ASSERT_EQ(result.links.size(), 2u);
    EXPECT_EQ(linkTargetText(result.links[0].target), "actionURI:http://a.b/1");
    EXPECT_EQ(linkTargetText(result.links[1].target), "actionURI:http://a.b/2");
}
