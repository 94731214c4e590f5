// Outlines of fixture PDFs read as items and written as outline-file lines.
#include "engine/OutlineExport.h"
#include "engine/OutlineTitle.h"
#include "support/PdfBuilder.h"
#include "support/TextCaptureHarness.h"

#include <gtest/gtest.h>

#include <poppler/PDFDoc.h>

#include <string>
#include <vector>

namespace folivex::engine {
namespace {

using testing::PdfBuilder;

// Adds objects that refer to each other: "@n" in a body stands for a
// reference to the n-th object of the list, "#n" for page n (1-based).
class LinkedObjects {
public:
    LinkedObjects(PdfBuilder& pdf, std::vector<int> pages) : pdf_(pdf), pages_(std::move(pages)) {}

    int add(const std::vector<std::string>& bodies) {
        int first = pdf_.addObject("null") + 1;
        for (const std::string& body : bodies) pdf_.addObject(resolve(body, first));
        return first;
    }

private:
    std::string resolve(const std::string& body, int first) const {
        std::string out;
        for (size_t i = 0; i < body.size(); ++i) {
            if ((body[i] == '@' || body[i] == '#') && i + 1 < body.size() && std::isdigit(uint8_t(body[i + 1]))) {
                size_t end = i + 1;
                while (end < body.size() && std::isdigit(uint8_t(body[end]))) ++end;
                int n = std::stoi(body.substr(i + 1, end - i - 1));
                out += PdfBuilder::ref(body[i] == '@' ? first + n : pages_.at(size_t(n - 1)));
                i = end - 1;
            } else {
                out += body[i];
            }
        }
        return out;
    }

    PdfBuilder& pdf_;
    std::vector<int> pages_;
};

struct Export {
    std::vector<OutlineEntry> entries;
    std::vector<std::string> lines;  // without their line ends
};

Export exportOf(PdfBuilder& pdf, const std::string& name) {
    std::string file = testing::makeTestFolder("OutlineExport") + "/" + name + ".pdf";
    pdf.write(file);
    std::unique_ptr<PDFDoc> document = testing::openPdf(file);
    Export result;
    if (!document) return result;
    result.entries = readOutline(document.get());
    for (const OutlineEntry& entry : result.entries) {
        std::string line = outlineLine(entry);
        EXPECT_EQ(line.back(), '\n');
        line.pop_back();
        result.lines.push_back(line);
    }
    return result;
}

std::vector<int> threePages(PdfBuilder& pdf) { return {pdf.addPage(""), pdf.addPage(""), pdf.addPage("")}; }

TEST(OutlineExport, WritesNestedItemsWithTheirPages) {
    PdfBuilder pdf;
    std::vector<int> pages = threePages(pdf);
    LinkedObjects objects(pdf, pages);
    // @0 outlines; @1 One (@2 Child (@3 Grand)); @4 Two; @5 Name; @6 Action string; @7 Empty
    int outlines = objects.add({
        "<< /Type /Outlines /First @1 /Last @7 /Count 5 >>",
        "<< /Title (One) /Parent @0 /Next @4 /First @2 /Last @2 /Dest [#1 /XYZ 10 20.7 0] >>",
        "<< /Title <FEFF0043002200680069006C0064> /Parent @1 /First @3 /Last @3 /Dest [#3 /Fit] >>",
        "<< /Title (Grand) /Parent @2 /A << /S /GoTo /D [#2 /Fit] >> >>",
        "<< /Title (Say \"two\" \\204) /Parent @0 /Prev @1 /Next @5 /Dest (chapter) >>",
        "<< /Title (Name) /Parent @0 /Prev @4 /Next @6 /Dest /chapter >>",
        "<< /Title (Action) /Parent @0 /Prev @5 /Next @7 /A << /S /GoTo /D (chapter) >> >>",
        "<< /Title () /Parent @0 /Prev @6 /Dest [2 /Fit] >>",
    });
    pdf.addCatalogEntries("/Outlines " + PdfBuilder::ref(outlines) + " /Dests << /chapter [" +
                          PdfBuilder::ref(pages[2]) + " /Fit] >>");
    Export result = exportOf(pdf, "Nested");
    const std::vector<std::string> expected = {
        "One<>,1,10,20,0,0,0,1,1,0",
        "\tC hild<>,3,0,0,0,0,0,0,0,0",  // the UTF-16 title's double quote becomes a space
        "\t\tGrand<>,2,0,0,0,0,0,0,0,0",
        "Say \"two\" \xE2\x80\x94<>,3,0,0,0,0,0,0,0,0",  // PDFDocEncoding 0x84: em dash
        "Name<>,3,0,0,0,0,0,0,0,0",                      // a name object, through /Dests
        "Action<>,3,0,0,0,0,0,0,0,0",                    // a GoTo action's string, through /Dests
        " <>,3,0,0,0,0,0,0,0,0",                         // page given as a number (0-based in the array)
    };
    EXPECT_EQ(result.lines, expected);
    ASSERT_EQ(result.entries.size(), 7u);
    EXPECT_EQ(result.entries[2].level, 2);
    EXPECT_EQ(result.entries[2].title, "Grand");
    ASSERT_TRUE(result.entries[2].destination);
    EXPECT_EQ(result.entries[2].destination->page, 2);
    EXPECT_EQ(result.entries[4].destination->page, 3);
}

// What pdfTeX, texinfo and office tools write: named destinations in a name
// tree (values as arrays or dictionaries with /D), reached from /Dest or
// from a GoTo action's /D; and names that lead nowhere.
TEST(OutlineExport, ResolvesNamedDestinationsThroughTheNameTree) {
    PdfBuilder pdf;
    LinkedObjects objects(pdf, threePages(pdf));
    int outlines = objects.add({
        "<< /First @1 /Last @8 /Count 8 >>",
        "<< /Title (String) /Parent @0 /Next @2 /A << /S /GoTo /D (section.2) >> >>",
        "<< /Title (Name) /Parent @0 /Next @3 /A << /S /GoTo /D /section.2 >> >>",
        "<< /Title (Dict) /Parent @0 /Next @4 /Dest (zz.dict) >>",
        "<< /Title (Missing) /Parent @0 /Next @5 /Dest (nowhere) >>",
        "<< /Title (Outside) /Parent @0 /Next @6 /Dest (zz.outside) >>",
        "<< /Title (Unknown page) /Parent @0 /Next @7 /Dest (zz.unknown) >>",
        "<< /Title (Remote) /Parent @0 /Next @8 /A << /S /GoToR /F (other.pdf) /D (section.2) >> >>",
        "<< /Title (Loop) /Parent @0 /Dest (zzz.behind.loop) >>",
        // @9 name tree root; @10 and @11 leaves; @12 a node whose kid is the root
        "<< /Kids [@10 @11 @12] >>",
        "<< /Limits [(a) (section.9)] /Names [(section.1) [#1 /Fit] (section.2) [#2 /XYZ 5 6 0]] >>",
        "<< /Limits [(zz.dict) (zz.unknown)] /Names [(zz.dict) << /D [#3 /Fit] >> "
        "(zz.outside) [40 /Fit] (zz.unknown) [900 0 R /Fit]] >>",
        "<< /Limits [(zzz) (zzzz)] /Kids [@9] >>",
    });
    pdf.addCatalogEntries("/Outlines " + PdfBuilder::ref(outlines) + " /Names << /Dests " +
                          PdfBuilder::ref(outlines + 9) + " >>");
    Export result = exportOf(pdf, "NameTree");
    const std::vector<std::string> expected = {
        "String<>,2,5,6,0,0,0,1,1,0",
        "Name<>,2,5,6,0,0,0,1,1,0",
        "Dict<>,3,0,0,0,0,0,0,0,0",
        "Missing",
        "Outside",
        "Unknown page",
        "Remote",  // a name in another file is not looked up here
        "Loop",
    };
    EXPECT_EQ(result.lines, expected);
}

// A bookmark whose action opens a web address keeps the address (the line
// form has no place for it); a destination wins over it.
TEST(OutlineExport, UriActionsKeepTheirAddress) {
    PdfBuilder pdf;
    LinkedObjects objects(pdf, threePages(pdf));
    int outlines = objects.add({
        "<< /First @1 /Last @3 /Count 3 >>",
        "<< /Title (Site) /Parent @0 /Next @2 /A << /S /URI /URI (https://example.org/a?b=1&c=2) >> >>",
        "<< /Title (Both) /Parent @0 /Next @3 /Dest [#2 /Fit] /A << /S /URI /URI (https://example.org/) >> >>",
        "<< /Title (Not a string) /Parent @0 /A << /S /URI /URI 42 >> >>",
    });
    pdf.addCatalogEntries("/Outlines " + PdfBuilder::ref(outlines));
    Export result = exportOf(pdf, "Uri");
    ASSERT_EQ(result.entries.size(), 3u);
    EXPECT_EQ(result.entries[0].uri, "https://example.org/a?b=1&c=2");
    EXPECT_EQ(result.lines[0], "Site");
    EXPECT_EQ(result.entries[1].uri, std::nullopt);
    EXPECT_EQ(result.entries[2].uri, std::nullopt);
}

TEST(OutlineExport, ItemWithoutTitleKeepsOnlyItsDestination) {
    OutlineEntry entry;
    entry.level = 2;
    entry.destination = OutlineDestination{4, 1, 2, 3, 4, 5, true, false, true};
    EXPECT_EQ(outlineLine(entry), "<>,4,1,2,3,4,5,1,0,1\n");
    entry.destination.reset();
    EXPECT_EQ(outlineLine(entry), "\n");
    entry.title = "T";
    EXPECT_EQ(outlineLine(entry), "\t\tT\n");
}

// Whatever the title holds, the line's TABs are its level, its first "<>,"
// the separator and its only line end the last byte.
TEST(OutlineExport, TitlesCannotBeTakenForTheRestOfTheLine) {
    const std::pair<std::string, std::string> cases[] = {
        {"Tom <>,9 & Jerry", "Tom \\x3c>,9 & Jerry"},
        {"<>,<>,", "\\x3c>,\\x3c>,"},
        {"a <> b, <c>", "a <> b, <c>"},  // no separator: unchanged
        {std::string("\tnul\0line\nbreak\rend", 19), "\\tnul\\x00line\\nbreak\\rend"},
        {"C:\\dir\\x3c\x1b[2J\x7f", "C:\\\\dir\\\\x3c\\x1b[2J\\x7f"},
        {"caf\xC3\xA9", "caf\xC3\xA9"},
    };
    for (const auto& [title, written] : cases) {
        OutlineEntry entry;
        entry.level = 1;
        entry.title = title;
        entry.destination = OutlineDestination{3};
        std::string line = outlineLine(entry);
        EXPECT_EQ(line, "\t" + written + "<>,3,0,0,0,0,0,0,0,0\n");
        EXPECT_EQ(line.find('\n'), line.size() - 1);
        EXPECT_EQ(line.find("<>,"), 1 + written.size());
        EXPECT_NE(line[1], '\t');
    }
}

TEST(OutlineExport, OnlyAPositiveCountGivesItems) {
    PdfBuilder withOutline;
    LinkedObjects objects(withOutline, threePages(withOutline));
    int outlines = objects.add({"<< /First @1 /Last @1 /Count 1 >>", "<< /Title (Only) /Parent @0 /Dest [#2 /Fit] >>"});
    withOutline.addCatalogEntries("/Outlines " + PdfBuilder::ref(outlines));
    EXPECT_EQ(exportOf(withOutline, "CountOne").lines, std::vector<std::string>{"Only<>,2,0,0,0,0,0,0,0,0"});

    PdfBuilder countZero;
    LinkedObjects zeroObjects(countZero, threePages(countZero));
    outlines = zeroObjects.add({"<< /First @1 /Last @1 /Count 0 >>", "<< /Title (Only) /Parent @0 >>"});
    countZero.addCatalogEntries("/Outlines " + PdfBuilder::ref(outlines));
    EXPECT_TRUE(exportOf(countZero, "CountZero").entries.empty());
}

TEST(OutlineExport, LoopingOutlinesEnd) {
    PdfBuilder pdf;
    LinkedObjects objects(pdf, threePages(pdf));
    int outlines = objects.add({
        "<< /First @1 /Last @2 /Count 2 >>",
        "<< /Title (A) /Parent @0 /Next @2 /First @1 /Last @1 >>",  // its own child
        "<< /Title (B) /Parent @0 /Next @1 >>",                     // back to the first
    });
    pdf.addCatalogEntries("/Outlines " + PdfBuilder::ref(outlines));
    Export result = exportOf(pdf, "Loop");
    EXPECT_EQ(result.lines, (std::vector<std::string>{"A", "B"}));
}

TEST(OutlineTitle, TitlesBecomeOneLineOfUtf8) {
    const std::pair<std::string, std::string> cases[] = {
        {std::string("\xFE\xFF\xD8\x35\xDC\x00\x00\x22", 8), "\xF0\x9D\x90\x80 "},  // pair, then a quote
        {std::string("\xFE\xFF\x01\x00\x00\x41", 6), "\xC4\x80"
                                                     "A"},           // a zero low byte does not end it
        {std::string("\xFE\xFF\x00\x41\x00\x00\x00\x42", 8), "AB"},  // a zero unit is dropped, the rest kept
        {std::string("\xFE\xFF\x00", 3), " "},
        {"\xFE\xFF", " "},
        {std::string("\0abc\0", 5), "abc"},
        {std::string("\0", 1), " "},
        {std::string("\xEF\xBB\xBF"
                     "a\0b",
                     6),
         "ab"},
        {"\xEF\xBB\xBF"
         "caf\xC3\xA9",
         "caf\xC3\xA9"},
        {"two\r\nlines", "two  lines"},
        {"\x80 \xA0", "\xE2\x80\xA2 \xE2\x82\xAC"},  // PDFDocEncoding bullet and euro
    };
    for (const auto& [raw, utf8] : cases) EXPECT_EQ(outlineTitleUtf8(raw), utf8);
}

TEST(OutlineExport, NoDocumentGivesNoItems) { EXPECT_TRUE(readOutline(nullptr).empty()); }

}  // namespace
}  // namespace folivex::engine
