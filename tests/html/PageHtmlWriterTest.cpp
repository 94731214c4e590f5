#include "html/PageHtmlWriter.h"
#include "tests/html/PageFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace folivex;
using namespace folivex::html;
using namespace folivex::html::testing;

namespace {

const std::string Bom = "\xEF\xBB\xBF";
const std::string ZoomFollowerStart = "var currentZoom = parent.ltop.currentZoom;";
const std::string TextFitStart = "querySelectorAll(\"span[data-w]\")";

PageOptions singleDocumentOptions() {
    PageOptions options;
    options.frameStructure = FrameStructure::NoFrames;
    options.outputMode = OutputMode::SingleDocument;
    options.usePdfFonts = false;
    return options;
}

engine::PageElement lineElement() { return engine::LineSegment{}; }

engine::PageElement clipElement() { return engine::ClipChange{{}, true}; }

std::string imageDiv(int top, int width, int height, const std::string& src) {
    return "<div style=\"position:absolute;top:" + std::to_string(top) + ";left:0\"><img width=\"" +
           std::to_string(width) + "\" height=\"" + std::to_string(height) + "\" src=\"" + src + "\"></div>\n";
}

class PageHtmlWriterTest : public ::testing::Test {
protected:
    void write(engine::PageContent& page, const std::string& name, const PageOptions& options,
               const engine::LinkList* links = nullptr, int firstPage = 1) {
        failures.note(
            writer.writePageHtml(page, links, folder.file(name), folder.file("pg_0001.png"), options, firstPage));
    }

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
    options.htmlBackground = platform::rgbOfColourWord(0xABCDEF);
    options.usePdfFonts = false;  // the page exactly as it is without the document's fonts
    write(page, "pg_0001.htm", options);

    EXPECT_TRUE(page.elements.empty());
    EXPECT_TRUE(failures.messages.empty());
    const std::string expected =
        "\xEF\xBB\xBF<html>\n<head>\n<title>pg_0001</title>\n"
        "<script language=\"javascript\"> \n<!-- hide \nfunction killerrors() { \nreturn true; \n} \n"
        "window.onerror = killerrors; \n// --> \n</script>\n"
        "<style type=\"text/css\">\n<!--\n"
        "A:link {text-decoration: none; color: #3300FF}\n"
        "A:visited {text-decoration: none; color: #CC00FF}\n"
        "A:active {text-decoration: #FF0000}\n"
        "A:hover {text-decoration: underline; color: #FF0000}\n"
        "-->\n</style>\n</head>\n<body vlink=\"#FFFFFF\" link=\"#FFFFFF\" bgcolor=\"#efcdab\">\n"
        "\n<script language=\"JavaScript\">\nvar currentpos, timer; \nfunction initialize() \n{ \n"
        "timer=setInterval(\"scrollwindow()\",10);\n} \nfunction sc(){\nclearInterval(timer); \n}\n"
        "function scrollwindow() \n{ \ncurrentpos=document.body.scrollTop; \nwindow.scroll(0,++currentpos); \n"
        "if (currentpos != document.body.scrollTop) \nsc();\n} \ndocument.onmousedown=sc\n"
        "document.ondblclick=initialize\n</script>\n"
        "<div style=\"position:absolute;top:0;left:0\"><img width=\"600\" height=\"800\" src=\"pg_0001.png\"></div>\n"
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
        "</script>\n"
        "</body>\n</html>";
    EXPECT_EQ(readFile(folder.file("pg_0001.htm")), expected);
}

TEST_F(PageHtmlWriterTest, PerPageFilesRestartClassesAndCarryMapAndZoom) {
    Glyph times{u"A", 100};
    times.face = "Times";
    Glyph arial{u"B", 300};
    engine::PageContent first = pageOf({times, arial});
    engine::PageContent second = pageOf({arial});
    engine::LinkList links = {{10, 20, 30, 40, "actionGoTo:4"}};
    PageOptions substituteFacesOnly;
    substituteFacesOnly.usePdfFonts = false;
    write(first, "pg_0001.htm", substituteFacesOnly, &links, 3);
    write(second, "pg_0002.htm", substituteFacesOnly);

    std::string one = readFile(folder.file("pg_0001.htm"));
    std::string two = readFile(folder.file("pg_0002.htm"));
    EXPECT_NE(one.find("<area href=\"pg_0002.htm\" shape=\"rect\" coords=\"10,30,20,40\">\n"), std::string::npos);
    EXPECT_NE(one.find("usemap=\"#FPMap0\""), std::string::npos);
    EXPECT_NE(one.find("<span class=\"ft1\" data-w=\"10\"> B</span>"), std::string::npos);
    EXPECT_NE(two.find(".ft0{font-style:normal;font-weight:normal;font-size:20.5px;line-height:22.06px;font-family:Arial;"), std::string::npos);
    EXPECT_EQ(two.find(".ft1"), std::string::npos);
    EXPECT_NE(two.find("<span class=\"ft0\" data-w=\"10\">B</span>"), std::string::npos);
    EXPECT_EQ(two.find("<map"), std::string::npos);
    EXPECT_EQ(countOf(one, ZoomFollowerStart), 1u);
    EXPECT_EQ(countOf(two, ZoomFollowerStart), 1u);
    // Pages with text carry the script that fits blocks to their widths.
    EXPECT_EQ(countOf(one, TextFitStart), 1u);
    EXPECT_EQ(countOf(two, TextFitStart), 1u);
}

TEST_F(PageHtmlWriterTest, ImagesOffWritesNeitherImageNorMap) {
    engine::PageContent page = pageOf({{u"A", 100}});
    engine::LinkList links = {{10, 20, 30, 40, "actionURI:http://x.org"}};
    PageOptions options;
    options.writeImages = false;
    write(page, "pg_0001.htm", options, &links);
    std::string html = readFile(folder.file("pg_0001.htm"));
    EXPECT_EQ(html.find("<img"), std::string::npos);
    EXPECT_EQ(html.find("<map"), std::string::npos);
    EXPECT_NE(html.find("<span class=\"ft0\" data-w=\"10\">A</span>"), std::string::npos);
}

TEST_F(PageHtmlWriterTest, KeywordsAreEscapedInTheirAttribute) {
    engine::PageContent page = pageOf({});
    PageOptions options;
    options.keywords = "maps & \"charts\"\"><script>x</script>";
    write(page, "pg_0001.htm", options);
    std::string html = readFile(folder.file("pg_0001.htm"));
    EXPECT_NE(html.find("<title>pg_0001</title>\n\n<meta name=\"keywords\" content=\"maps &amp; &quot;charts&quot;"
                        "&quot;&gt;&lt;script&gt;x&lt;/script&gt;\">\n<script language=\"javascript\"> \n"),
              std::string::npos);
    EXPECT_EQ(html.find("<script>"), std::string::npos);
}

TEST_F(PageHtmlWriterTest, SingleDocumentStacksPagesAndKeepsClassNumbers) {
    PageOptions options = singleDocumentOptions();
    Glyph times{u"A", 100, 100};
    times.face = "Times";
    Glyph arial{u"B", 300, 100};
    engine::LinkList links = {{10, 20, 30, 40, "actionGoTo:2"}};
    writer.beginDocument();
    engine::PageContent first = pageOf({times}, 600, 1000);
    engine::PageContent second = pageOf({arial, times}, 600, 800);
    engine::PageContent third = pageOf({}, 600, 500);
    write(first, "pg_0001.htm", options, &links);
    write(second, "pg_0002.htm", options, &links);
    write(third, "pg_0003.htm", options);

    EXPECT_FALSE(std::filesystem::exists(folder.file("pg_0001.htm")));
    std::string html = readFile(folder.file("index.htm"));
    EXPECT_EQ(html.rfind(Bom, 0), 0u);
    EXPECT_EQ(countOf(html, Bom), 1u);
    EXPECT_EQ(countOf(html, "<html>"), 3u);
    EXPECT_EQ(countOf(html, "</body>\n</html>"), 3u);
    EXPECT_NE(html.find("</html><html>"), std::string::npos);
    EXPECT_NE(html.find(imageDiv(0, 600, 1000, "pg_0001.png")), std::string::npos);
    EXPECT_NE(html.find(imageDiv(1010, 600, 800, "pg_0001.png")), std::string::npos);
    EXPECT_NE(html.find(imageDiv(1820, 600, 500, "pg_0001.png")), std::string::npos);
    // Text tops follow their page: baseline 100, size 20.
    EXPECT_NE(html.find("top:82;left:100\"><nobr><span class=\"ft0\" data-w=\"10\">A"), std::string::npos);
    EXPECT_NE(html.find("top:1092;left:300\"><nobr><span class=\"ft1\" data-w=\"10\">B"), std::string::npos);
    EXPECT_NE(html.find("top:1092;left:100\"><nobr><span class=\"ft0\" data-w=\"10\">A"), std::string::npos);
    EXPECT_EQ(countOf(html, "font-family:Times;"), 3u);  // every page lists every class so far
    EXPECT_EQ(html.find("<map"), std::string::npos);
    EXPECT_EQ(html.find(ZoomFollowerStart), std::string::npos);

    ScratchFolder next;
    writer.beginDocument();
    engine::PageContent again = pageOf({}, 600, 1000);
    failures.note(writer.writePageHtml(again, nullptr, next.file("pg_0001.htm"), "", options, 1));
    std::string nextHtml = readFile(next.file("index.htm"));
    EXPECT_NE(nextHtml.find(imageDiv(0, 600, 1000, "")), std::string::npos);
    EXPECT_NE(nextHtml.find("font-family:Times;"), std::string::npos);  // classes live on
}

TEST_F(PageHtmlWriterTest, FileThatCannotBeCreatedIsReported) {
    std::string missing = folder.file("missing/pg_0001.htm");
    engine::PageContent page = pageOf({{u"A", 100}});
    failures.note(writer.writePageHtml(page, nullptr, missing, "", {}, 1));
    ASSERT_EQ(failures.messages.size(), 1u);
    EXPECT_EQ(failures.messages[0], "Create file error [" + missing + "]!");

    // A page that takes the place of a folder is refused, and no part file is left.
    std::filesystem::create_directory(folder.file("pg_0002.htm"));
    failures.note(writer.writePageHtml(page, nullptr, folder.file("pg_0002.htm"), "", {}, 1));
    ASSERT_EQ(failures.messages.size(), 2u);
    EXPECT_EQ(failures.messages[1], "Create file error [" + folder.file("pg_0002.htm") + "]!");
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        EXPECT_EQ(entry.path().filename(), "pg_0002.htm");
}

TEST_F(PageHtmlWriterTest, SingleDocumentStillAdvancesWhenAPageCannotBeWritten) {
    PageOptions options = singleDocumentOptions();
    writer.beginDocument();
    engine::PageContent lost = pageOf({}, 600, 1000);
    failures.note(writer.writePageHtml(lost, nullptr, folder.file("missing/pg_0001.htm"), "", options, 1));
    ASSERT_EQ(failures.messages.size(), 1u);
    EXPECT_EQ(failures.messages[0], "Create file error [" + folder.file("missing/index.htm") + "]!");

    engine::PageContent kept = pageOf({}, 600, 800);
    write(kept, "pg_0002.htm", options);
    std::string html = readFile(folder.file("index.htm"));
    EXPECT_EQ(html.rfind(Bom + "<html>", 0), 0u);
    EXPECT_NE(html.find(imageDiv(1010, 600, 800, "pg_0001.png")), std::string::npos);
}

TEST_F(PageHtmlWriterTest, RewritingAPageReplacesTheWholeFile) {
    engine::PageContent big = pageOf({{u"A", 100}, {u"B", 200}, {u"C", 300}});
    write(big, "pg_0001.htm", {});
    engine::PageContent small = pageOf({});
    write(small, "pg_0001.htm", {});
    std::string html = readFile(folder.file("pg_0001.htm"));
    EXPECT_EQ(html.find("ft0"), std::string::npos);
    EXPECT_EQ(html.substr(html.size() - 15), "</body>\n</html>");
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) ++files;
    EXPECT_EQ(files, 1u);
}
