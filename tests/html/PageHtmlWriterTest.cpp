/*
 * Runs the page writer on small made-up pages and reads the HTML files back. With default options
 * each page gets a file of its own; in single document mode all pages are appended to index.htm,
 * and the writer carries the running top and the text classes from page to page until
 * beginDocument starts afresh. The tests pin down the exact markup, escaping, class numbering,
 * link placement and what is left on disk after a failure. Calls go mostly through the fixture's
 * write, which also logs failures.
 */
#include "html/PageHtmlWriter.h"
#include "tests/html/PageFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace folivex;
using namespace folivex::html;
using namespace folivex::html::testing;

namespace {

// The UTF-8 byte order mark. It must stand once, at the very start of a file, even when several
// pages share that file.
const std::string Bom = "\xEF\xBB\xBF";
// A line found in the zoom script and one found in the text fitting script. The tests count them
// to tell whether a page carries the script.
const std::string ZoomFollowerStart = "var currentZoom = parent.ltop.currentZoom;";
const std::string TextFitStart = "querySelectorAll(\"span[data-w]\")";

// All pages in index.htm without frames. The document's own fonts are off, so the style rules name
// plain substitute faces that the tests can search for.
PageOptions singleDocumentOptions() {
    PageOptions options;
    options.frameStructure = FrameStructure::NoFrames;
    options.outputMode = OutputMode::SingleDocument;
    options.usePdfFonts = false;
    return options;
}

// This and clipElement give a page content that is not text, for a page that has elements but no
// text spans.
engine::PageElement lineElement() { return engine::LineSegment{}; }

engine::PageElement clipElement() { return engine::ClipChange{{}, true}; }

// Spells the image element exactly as the writer does, so it must change along with the writer.
// The default page 0 is the number that pages made by pageOf carry until a test sets one.
std::string imageDiv(int top, int width, int height, const std::string& src, int page = 0) {
    return "<div style=\"position:absolute;top:" + std::to_string(top) + "px;left:0\"><img width=\"" +
           std::to_string(width) + "\" height=\"" + std::to_string(height) + "\" alt=\"Page " + std::to_string(page) +
           "\" src=\"" + src + "\"></div>\n";
}

engine::LinkTarget pageTarget(int32_t page) { return {engine::LinkKind::Page, page, {}, false}; }

// Each test gets a fresh fixture, and so its own folder, failure log and writer. Within a test the
// one writer serves all pages, which the single document tests rely on for stacking and class
// numbers.
class PageHtmlWriterTest : public ::testing::Test {
protected:
    // The image path is the same whatever the page's name, so every page written through here
    // names pg_0001.png. A failure is only noted; a test that cares must look at
    // failures.messages.
    void write(engine::PageContent& page, const std::string& name, const PageOptions& options,
               const engine::LinkList* links = nullptr, int firstPage = 1) {
        failures.note(
            writer.writePageHtml(page, links, folder.file(name), folder.file("pg_0001.png"), options, firstPage));
    }

    // Declared first, so that it is destroyed last, after the writer.
    ScratchFolder folder;
    FailureLog failures;
    PageHtmlWriter writer;
};

}  // namespace

TEST_F(PageHtmlWriterTest, PageWithoutTextIsWrittenExactly) {
    engine::PageContent page = pageOf({});
    page.elements.push_back(clipElement());
    page.elements.push_back(lineElement());
    PageOptions options;
    // The colour word keeps red in its lowest byte: 0xABCDEF has red EF, green CD and blue AB, so
    // the body below is expected with #efcdab.
    options.htmlBackground = platform::rgbOfColourWord(0xABCDEF);
    options.usePdfFonts = false;  // the page exactly as it is without the document's fonts
    write(page, "pg_0001.htm", options);

    EXPECT_EQ(page.elements.size(), 2u);  // the caller's record is left as it was
    EXPECT_TRUE(failures.messages.empty());
    // The file up to the scroller script, and from the image on.
    const std::string head =
        "\xEF\xBB\xBF<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>pg_0001</title>\n"
        "<script language=\"javascript\"> \n<!-- hide \nfunction killerrors() { \nreturn true; \n} \n"
        "window.onerror = killerrors; \n// --> \n</script>\n"
        "<style type=\"text/css\">\n<!--\n"
        "body>div{font-size:0}\n"
        "A:link {text-decoration: none; color: #3300FF}\n"
        "A:visited {text-decoration: none; color: #CC00FF}\n"
        "A:active {text-decoration: #FF0000}\n"
        "A:hover {text-decoration: underline; color: #FF0000}\n"
        "-->\n</style>\n</head>\n<body vlink=\"#FFFFFF\" link=\"#FFFFFF\" bgcolor=\"#efcdab\">\n"
        "\n<script language=\"JavaScript\">\n";
    const std::string tail =
        "<div style=\"position:absolute;top:0px;left:0\"><img width=\"600\" height=\"800\" alt=\"Page 0\" "
        "src=\"pg_0001.png\"></div>\n"
        "<script language=\"javascript\">\nvar currentZoom;\n"
        "try {\nvar currentZoom = parent.ltop.currentZoom;\n} catch (folivexError) { currentZoom = undefined; }\n"
        "if(currentZoom != undefined)\ndocument.body.style.zoom=currentZoom/100;\n"
        "window.addEventListener(\"message\", function (event) {\n"
        "\tvar data = event.data;\n"
        "\tvar bar = null;\n"
        "\ttry { bar = parent.ltop; } catch (folivexError) {}\n"
        "\tif (!bar || event.source !== bar || data === null || typeof data != \"object\") return;\n"
        "\tif (data.folivex === \"zoom\" && typeof data.value == \"number\" && data.value >= 50 && data.value <= 200)\n"
        "\t\tdocument.body.style.zoom = data.value / 100;\n"
        "\telse if (data.folivex === \"print\")\n"
        "\t\twindow.print();\n"
        "}, false);\n"
        "try { parent.ltop.postMessage({folivex: \"zoomQuery\"}, \"*\"); } catch (folivexError) {}\n"
        "// Tells the bar which page is shown, each time it is shown (a page taken\n"
        "// back from the history included), so that the bar follows it.\n"
        "window.addEventListener(\"pageshow\", function () {\n"
        "\tvar name = location.pathname.substring(location.pathname.lastIndexOf(\"/\") + 1);\n"
        "\ttry { parent.ltop.postMessage({folivex: \"shown\", file: decodeURIComponent(name)}, \"*\"); } "
        "catch (folivexError) {}\n"
        "}, false);\n"
        "</script>\n"
        "</body>\n</html>";
    std::string html = readFile(folder.file("pg_0001.htm"));
    ASSERT_EQ(html.substr(0, head.size()), head);
    // Head and tail must not overlap. Without this check a short file would make the length of the
    // middle part below wrap round, as sizes are unsigned.
    ASSERT_GE(html.size(), head.size() + tail.size());
    EXPECT_EQ(html.substr(html.size() - tail.size()), tail);
    // What lies between head and tail is the scroller script. It is checked by one telling line
    // and by its closing tag, whose 10 characters include the line break.
    std::string scroller = html.substr(head.size(), html.size() - head.size() - tail.size());
    EXPECT_NE(scroller.find("document.ondblclick = initialize;"), std::string::npos);
    EXPECT_EQ(scroller.substr(scroller.size() - 10), "</script>\n");
}

TEST_F(PageHtmlWriterTest, PerPageFilesRestartClassesAndCarryLinksAndZoom) {
    // Times is met first and becomes class ft0, Arial ft1. On the second page Arial stands alone,
    // so it must become ft0 there: numbering starts again with each file.
    Glyph times{u"A", 100};
    times.face = "Times";
    Glyph arial{u"B", 300};
    engine::PageContent first = pageOf({times, arial});
    engine::PageContent second = pageOf({arial});
    engine::LinkList links = {{10, 20, 30, 40, pageTarget(4)}};
    PageOptions substituteFacesOnly;
    substituteFacesOnly.usePdfFonts = false;
    // With first page 3, the link to page 4 leads to the second file: 4 - 3 + 1 = 2.
    write(first, "pg_0001.htm", substituteFacesOnly, &links, 3);
    write(second, "pg_0002.htm", substituteFacesOnly);

    std::string one = readFile(folder.file("pg_0001.htm"));
    std::string two = readFile(folder.file("pg_0002.htm"));
    // The links come after the text, so that they lie above it.
    size_t link =
        one.find("<a href=\"pg_0002.htm\" style=\"position:absolute;left:10px;top:30px;width:10px;height:10px\">");
    ASSERT_NE(link, std::string::npos);
    EXPECT_GT(link, one.find("> B</span>"));
    // B follows A on the same line, so the gap between them shows as a space at the start of its
    // span. On the second page B stands alone and has none.
    EXPECT_NE(one.find("<span class=\"ft1\" data-w=\"10\"> B</span>"), std::string::npos);
    EXPECT_NE(
        two.find(".ft0{font-style:normal;font-weight:normal;font-size:20.5px;line-height:22.06px;font-family:Arial;"),
        std::string::npos);
    // No second class on this page, which would show if the first page's classes were carried
    // over.
    EXPECT_EQ(two.find(".ft1"), std::string::npos);
    EXPECT_NE(two.find("<span class=\"ft0\" data-w=\"10\">B</span>"), std::string::npos);
    EXPECT_EQ(two.find("<a "), std::string::npos);
    EXPECT_EQ(countOf(one, ZoomFollowerStart), 1u);
    EXPECT_EQ(countOf(two, ZoomFollowerStart), 1u);
    // Pages with text carry the script that fits blocks to their widths.
    EXPECT_EQ(countOf(one, TextFitStart), 1u);
    EXPECT_EQ(countOf(two, TextFitStart), 1u);
}

// Turning images off must take away just the image element. The text and its classes stay, and so
// do the links, which do not depend on the image.
TEST_F(PageHtmlWriterTest, ImagesOffWritesNoImageButKeepsTheLinks) {
    engine::PageContent page = pageOf({{u"A", 100}});
    engine::LinkList links = {{10, 20, 30, 40, {engine::LinkKind::Uri, 0, "http://x.org", false}}};
    PageOptions options;
    options.writeImages = false;
    write(page, "pg_0001.htm", options, &links);
    std::string html = readFile(folder.file("pg_0001.htm"));
    EXPECT_EQ(html.find("<img"), std::string::npos);
    EXPECT_NE(html.find("<a href=\"http://x.org\" target=\"_top\""), std::string::npos);
    EXPECT_NE(html.find("<span class=\"ft0\" data-w=\"10\">A</span>"), std::string::npos);
}

TEST_F(PageHtmlWriterTest, HeadCarriesDocumentTitleAndOnlyRealLanguageTags) {
    struct Case {
        std::string language;
        std::string htmlStart;
    };
    // A tag that could break out of the attribute, holds a space or is far too long is dropped
    // whole rather than escaped, leaving a plain html element.
    const Case cases[] = {
        {"de-DE", "<!DOCTYPE html>\n<html lang=\"de-DE\">\n"},
        {"", "<!DOCTYPE html>\n<html>\n"},
        {"en\"><script>alert(1)</script>", "<!DOCTYPE html>\n<html>\n"},
        {"en US", "<!DOCTYPE html>\n<html>\n"},
        {std::string(40, 'a'), "<!DOCTYPE html>\n<html>\n"},
    };
    for (const Case& c : cases) {
        engine::PageContent page = pageOf({});
        page.pageNumber = 3;
        PageOptions options;
        options.documentTitle = "<b>Report</b> & co";
        options.language = c.language;
        write(page, "pg_0002.htm", options);
        std::string html = readFile(folder.file("pg_0002.htm"));
        // The start must follow the byte order mark directly, at offset 3, so nothing may slip in
        // before the doctype.
        EXPECT_EQ(html.find(c.htmlStart), Bom.size()) << c.language;
        // With a document title, each page file adds its page number; without one, the title is
        // the file's name without its extension, as in the tests that expect pg_0001.
        EXPECT_NE(html.find("<title>&lt;b&gt;Report&lt;/b&gt; &amp; co - Page 3</title>"), std::string::npos);
        EXPECT_NE(html.find("alt=\"Page 3\""), std::string::npos);
        // The writer's own script tags carry a language attribute, so a bare one could come only
        // from the language value under test.
        EXPECT_EQ(html.find("<script>"), std::string::npos);
    }
    // The single document is titled like the frame set.
    engine::PageContent page = pageOf({});
    // One title serves the whole document here, so no page number is added to it.
    PageOptions options = singleDocumentOptions();
    options.documentTitle = "Report";
    write(page, "pg_0001.htm", options);
    EXPECT_NE(readFile(folder.file("index.htm")).find("<title>Report</title>"), std::string::npos);
}

TEST_F(PageHtmlWriterTest, KeywordsAreEscapedInTheirAttribute) {
    engine::PageContent page = pageOf({});
    PageOptions options;
    // The quote followed by > would close the attribute and the tag if either were written as it
    // is.
    options.keywords = "maps & \"charts\"\"><script>x</script>";
    write(page, "pg_0001.htm", options);
    std::string html = readFile(folder.file("pg_0001.htm"));
    EXPECT_NE(html.find("<title>pg_0001</title>\n\n<meta name=\"keywords\" content=\"maps &amp; &quot;charts&quot;"
                        "&quot;&gt;&lt;script&gt;x&lt;/script&gt;\">\n<script language=\"javascript\"> \n"),
              std::string::npos);
    // The same reasoning as for the language: a bare script tag could only have come out of the
    // keywords.
    EXPECT_EQ(html.find("<script>"), std::string::npos);
}

// Pages are stacked with a gap of 10 pixels: the first at 0, the second at 0 + 1000 + 10 = 1010,
// the third at 1010 + 800 + 10 = 1820. A page's image, text, anchor and links all have to move by
// that same top.
TEST_F(PageHtmlWriterTest, SingleDocumentStacksPagesAndKeepsClassNumbers) {
    PageOptions options = singleDocumentOptions();
    Glyph times{u"A", 100, 100};
    times.face = "Times";
    Glyph arial{u"B", 300, 100};
    engine::LinkList links = {{10, 20, 30, 40, pageTarget(2)}};
    writer.beginDocument();
    engine::PageContent first = pageOf({times}, 600, 1000);
    // Arial comes first on this page, yet Times must keep the ft0 it got on page 1 and Arial take
    // ft1. Renumbering by page would change the look of text already written, since all pages
    // share one file.
    engine::PageContent second = pageOf({arial, times}, 600, 800);
    engine::PageContent third = pageOf({}, 600, 500);
    first.pageNumber = 1;
    second.pageNumber = 2;
    third.pageNumber = 3;
    write(first, "pg_0001.htm", options, &links);
    write(second, "pg_0002.htm", options, &links);
    write(third, "pg_0003.htm", options);

    // The page name given to write just tells the folder; the output goes to index.htm beside it.
    EXPECT_FALSE(std::filesystem::exists(folder.file("pg_0001.htm")));
    std::string html = readFile(folder.file("index.htm"));
    EXPECT_EQ(html.rfind(Bom, 0), 0u);
    // Each page is appended as a complete HTML document, so three heads and three ends are
    // expected but a single byte order mark.
    EXPECT_EQ(countOf(html, Bom), 1u);
    EXPECT_EQ(countOf(html, "<html>"), 3u);
    EXPECT_EQ(countOf(html, "<!DOCTYPE html>"), 3u);
    EXPECT_EQ(countOf(html, "</body>\n</html>"), 3u);
    EXPECT_NE(html.find("</html><!DOCTYPE html>\n<html>"), std::string::npos);
    EXPECT_NE(html.find(imageDiv(0, 600, 1000, "pg_0001.png", 1)), std::string::npos);
    EXPECT_NE(html.find(imageDiv(1010, 600, 800, "pg_0001.png", 2)), std::string::npos);
    EXPECT_NE(html.find(imageDiv(1820, 600, 500, "pg_0001.png", 3)), std::string::npos);
    // Text tops follow their page: baseline 100, size 20.
    EXPECT_NE(html.find("top:82px;left:100px\"><nobr><span class=\"ft0\" data-w=\"10\">A"), std::string::npos);
    // Text with its baseline at 100 has its top at 82 on the first page; on the second that is
    // 1010 + 82 = 1092.
    EXPECT_NE(html.find("top:1092px;left:300px\"><nobr><span class=\"ft1\" data-w=\"10\">B"), std::string::npos);
    EXPECT_NE(html.find("top:1092px;left:100px\"><nobr><span class=\"ft0\" data-w=\"10\">A"), std::string::npos);
    EXPECT_EQ(countOf(html, "font-family:Times;"), 3u);  // every page lists every class so far
    // Links lead to the anchors at the pages' tops, placed with their page.
    EXPECT_NE(html.find("<div id=\"pg_0002\" style=\"position:absolute;left:0;top:1010px\"></div>"), std::string::npos);
    // The first and second pages were written with the link list, the third without. On the second
    // page the area's top of 30 becomes 1010 + 30 = 1040.
    EXPECT_EQ(countOf(html, "<a href=\"#pg_0002\""), 2u);
    EXPECT_NE(html.find("left:10px;top:1040px;width:10px;height:10px"), std::string::npos);
    // The single document is made without frames, so there is no bar whose zoom it could follow.
    EXPECT_EQ(html.find(ZoomFollowerStart), std::string::npos);

    ScratchFolder next;
    // The same writer is used for a second document. Without beginDocument the page would go on at
    // the earlier stack height and list the earlier classes.
    writer.beginDocument();
    engine::PageContent again = pageOf({}, 600, 1000);
    // Called directly, because write puts its files into the fixture's own folder.
    failures.note(writer.writePageHtml(again, nullptr, next.file("pg_0001.htm"), "", options, 1));
    std::string nextHtml = readFile(next.file("index.htm"));
    EXPECT_NE(nextHtml.find(imageDiv(0, 600, 1000, "")), std::string::npos);
    // A document's classes are its own, whatever was converted before it.
    EXPECT_EQ(nextHtml.find("font-family:Times;"), std::string::npos);
}

TEST_F(PageHtmlWriterTest, FileThatCannotBeCreatedIsReported) {
    // The folder is not made on demand, so opening fails and the system's reason ends up in the
    // message.
    std::string missing = folder.file("missing/pg_0001.htm");
    engine::PageContent page = pageOf({{u"A", 100}});
    failures.note(writer.writePageHtml(page, nullptr, missing, "", {}, 1));
    ASSERT_EQ(failures.messages.size(), 1u);
    EXPECT_EQ(failures.messages[0], "Create file error [" + missing + "]! No such file or directory");

    // A page that takes the place of a folder is refused, and no part file is left.
    std::filesystem::create_directory(folder.file("pg_0002.htm"));
    failures.note(writer.writePageHtml(page, nullptr, folder.file("pg_0002.htm"), "", {}, 1));
    ASSERT_EQ(failures.messages.size(), 2u);
    EXPECT_EQ(failures.messages[1], "Create file error [" + folder.file("pg_0002.htm") + "]! Is a directory");
    // Lists what remains: just the folder that stood in the way. A left-over part file, or a
    // missing folder made after all, would show up here.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        EXPECT_EQ(entry.path().filename(), "pg_0002.htm");
}

// The running top belongs to the writer and not to the file. A page that fails still takes up its
// height, so that later pages and the links to them stay where they were counted.
TEST_F(PageHtmlWriterTest, SingleDocumentStillAdvancesWhenAPageCannotBeWritten) {
    PageOptions options = singleDocumentOptions();
    writer.beginDocument();
    engine::PageContent lost = pageOf({}, 600, 1000);
    failures.note(writer.writePageHtml(lost, nullptr, folder.file("missing/pg_0001.htm"), "", options, 1));
    ASSERT_EQ(failures.messages.size(), 1u);
    EXPECT_EQ(failures.messages[0],
              "Create file error [" + folder.file("missing/index.htm") + "]! No such file or directory");

    // The lost page was 1000 high, so this one lies at 1010. It is also the first to reach
    // index.htm and must bring the byte order mark, which therefore depends on the file being
    // empty and not on the page being the first.
    engine::PageContent kept = pageOf({}, 600, 800);
    write(kept, "pg_0002.htm", options);
    std::string html = readFile(folder.file("index.htm"));
    EXPECT_EQ(html.rfind(Bom + "<!DOCTYPE html>\n<html>", 0), 0u);
    EXPECT_NE(html.find(imageDiv(1010, 600, 800, "pg_0001.png")), std::string::npos);
}

// The second page is much shorter than the first, so writing over the old file without cutting it
// would leave old text behind the new end.
TEST_F(PageHtmlWriterTest, RewritingAPageReplacesTheWholeFile) {
    engine::PageContent big = pageOf({{u"A", 100}, {u"B", 200}, {u"C", 300}});
    write(big, "pg_0001.htm", {});
    engine::PageContent small = pageOf({});
    write(small, "pg_0001.htm", {});
    std::string html = readFile(folder.file("pg_0001.htm"));
    EXPECT_EQ(html.find("ft0"), std::string::npos);
    // The last 15 characters are the closing tags, line break included; anything left of the
    // longer page would follow them.
    EXPECT_EQ(html.substr(html.size() - 15), "</body>\n</html>");
    // One file in the folder means that no temporary file outlives the replacement.
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) ++files;
    EXPECT_EQ(files, 1u);
}
