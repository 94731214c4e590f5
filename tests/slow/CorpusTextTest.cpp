// Corpus sweeps of text capture and outline export. For every PDF of the
// corpus: the share of the words pdftotext finds on each page that appear
// in the page's text runs, and, for documents with bookmarks, one line of
// "outlines.txt" per outline item whose page agrees with the page
// `pdftohtml -xml` gives the same item.
#include "engine/OutlineExport.h"
#include "support/TextCaptureHarness.h"

#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>
#include <poppler/Outline.h>
#include <poppler/PDFDoc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

namespace folivex::engine {
namespace {

namespace fs = std::filesystem;

// The environment variable FOLIVEX_CORPUS_DIR overrides the folder beside
// the source tree.
std::string corpusDir() {
    const char* fromEnvironment = std::getenv("FOLIVEX_CORPUS_DIR");
    return fromEnvironment && *fromEnvironment ? fromEnvironment : FOLIVEX_CORPUS_DIR;
}

struct CorpusFile {
    std::string name;
    std::string features;
    std::string notes;
    std::string userPassword;
};

// Reads the manifest's tab-separated rows. The password sits in the fifth cell as "user=...", up
// to a space or the end of the cell.
std::vector<CorpusFile> corpusFiles() {
    std::vector<CorpusFile> files;
    std::ifstream manifest(corpusDir() + "/MANIFEST.tsv");
    std::string line;
    std::getline(manifest, line);  // header
    while (std::getline(manifest, line)) {
        std::vector<std::string> fields;
        std::stringstream row(line);
        for (std::string field; std::getline(row, field, '\t');) fields.push_back(field);
        // Cells up to number 5 are read below. An empty last cell is not yielded by std::getline,
        // so such a row counts one cell fewer.
        if (fields.size() < 6) continue;
        CorpusFile file{fields[0], fields[3], fields[5], ""};
        size_t user = fields[4].find("user=");
        if (user != std::string::npos)
            file.userPassword = fields[4].substr(user + 5, fields[4].find(' ', user) - user - 5);
        files.push_back(file);
    }
    return files;
}

// Inside single quotes the shell takes everything literally except the quote itself. That one
// closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string shellQuoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// pdftotext's pages (split at form feeds), each as its list of words.
std::vector<std::vector<std::string>> referenceWords(const std::string& path, const std::string& password) {
    std::string command = "pdftotext -q -enc UTF-8 ";
    if (!password.empty()) command += "-upw " + shellQuoted(password) + " ";
    command += shellQuoted(path) + " - 2>/dev/null";
    // There is one page from the start, so back() is valid before the first form feed. A form feed
    // at the very end leaves an empty last page, which the caller's loop tolerates.
    std::vector<std::vector<std::string>> pages(1);
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {};
    std::string word;
    // `c` is an int so that EOF stays distinct from the byte 0xFF.
    for (int c; (c = std::fgetc(pipe)) != EOF;) {
        if (c == '\f' || c == ' ' || c == '\n' || c == '\t' || c == '\r') {
            if (!word.empty()) pages.back().push_back(word);
            word.clear();
            if (c == '\f') pages.emplace_back();
        } else {
            word += char(c);
        }
    }
    // The last word may end with the output and not with a separator.
    if (!word.empty()) pages.back().push_back(word);
    pclose(pipe);
    return pages;
}

// The page's runs joined in drawing order, without white space.
std::string joinedRuns(const PageContent& page) {
    std::string joined;
    for (const TextRun* run : testing::textRuns(page)) {
        for (char c : testing::runUtf8(*run)) {
            // Words are later searched for as substrings of this text. Dropping the white space
            // lets a word match even when its letters are spread over several runs.
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') joined += c;
        }
    }
    return joined;
}

// Counts the items of a whole outline tree, children included, as the reference for the number of
// exported lines.
int outlineItemCount(const std::vector<OutlineItem*>* items) {
    if (!items) return 0;
    int count = 0;
    for (OutlineItem* item : *items) {
        ++count;
        // An item's children are read when it is opened, so this comes before hasKids and getKids.
        item->open();
        if (item->hasKids()) count += outlineItemCount(item->getKids());
    }
    return count;
}

// True when fontconfig's best match for `face` is a face of that family.
bool installedFace(const std::string& face) {
    // The answers are kept by face name, because the caller asks once per run and a fontconfig
    // match is slow.
    static std::map<std::string, bool> known;
    auto found = known.find(face);
    if (found != known.end()) return found->second;
    bool installed = false;
    FcPattern* pattern = FcPatternCreate();
    if (pattern && FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.c_str()))) {
        // Both substitutions must precede FcFontMatch: they apply the configured aliases and fill
        // in the defaults the match relies on.
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        FcChar8* family = nullptr;
        // fontconfig offers a nearest font even for an unknown family, so getting a match proves
        // nothing; its family names must be compared. A font can carry several names, and each is
        // tried until one is equal.
        for (int i = 0; match && !installed && FcPatternGetString(match, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
            installed = face == reinterpret_cast<const char*>(family);
        }
        // `family` points into the match, so the comparison has to be finished before this.
        if (match) FcPatternDestroy(match);
    }
    if (pattern) FcPatternDestroy(pattern);
    return known[face] = installed;
}

// How many glyphs of the corpus get a face that is installed here, and the
// most frequent faces that are not.
TEST(CorpusText, FacesOfTheRunsAreInstalled) {
    if (!fs::is_directory(corpusDir())) GTEST_SKIP() << "no corpus at " << corpusDir();
    std::map<std::string, long> missing;
    long glyphs = 0, installed = 0;
    for (const CorpusFile& file : corpusFiles()) {
        for (const auto& page : testing::captureTextPages(corpusDir() + "/" + file.name, 72, file.userPassword)) {
            for (const TextRun* run : testing::textRuns(*page)) {
                // A leading "@" is taken off before the lookup, so "@Face" and "Face" are counted
                // as the same face.
                std::string face = run->faceName.starts_with("@") ? run->faceName.substr(1) : run->faceName.str();
                ++glyphs;
                if (installedFace(face)) {
                    ++installed;
                } else {
                    ++missing[face];
                }
            }
        }
    }
    FcFini();  // nothing else in this program uses fontconfig
    // These figures are a report: no expectation depends on them. Without any glyphs the share is
    // given as 100% instead of dividing by zero.
    std::printf("glyphs %ld, with an installed face %ld (%.1f%%)\n", glyphs, installed,
                glyphs ? 100.0 * double(installed) / double(glyphs) : 100.0);
    // The count comes first in the pair so that sorting orders by it; sorting through reverse
    // iterators puts the largest first.
    std::vector<std::pair<long, std::string>> byCount;
    for (const auto& [face, count] : missing) byCount.emplace_back(count, face);
    std::sort(byCount.rbegin(), byCount.rend());
    for (size_t i = 0; i < byCount.size() && i < 25; ++i) {
        std::printf("  not installed: %-32s %8ld glyphs\n", byCount[i].second.c_str(), byCount[i].first);
    }
}

TEST(CorpusText, RunsHoldTheWordsPdftotextFinds) {
    if (!fs::is_directory(corpusDir())) GTEST_SKIP() << "no corpus at " << corpusDir();
    std::printf("%-44s %6s %8s %8s %7s\n", "file", "pages", "words", "found", "share");
    for (const CorpusFile& file : corpusFiles()) {
        std::string path = corpusDir() + "/" + file.name;
        auto pages = testing::captureTextPages(path, 72, file.userPassword);
        auto reference = referenceWords(path, file.userPassword);
        long words = 0, found = 0;
        // Only pages that both sides have are compared; a surplus page on either side adds no
        // words.
        for (size_t p = 0; p < pages.size() && p < reference.size(); ++p) {
            std::string joined = joinedRuns(*pages[p]);
            for (const std::string& word : reference[p]) {
                ++words;
                // A plain substring search: "art" also counts as found inside "part". Every
                // occurrence in the reference is counted, so a repeated missing word lowers the
                // share each time.
                if (joined.find(word) != std::string::npos) ++found;
            }
        }
        // A document without words gets a full share, and the check below leaves it out.
        double share = words ? double(found) / double(words) : 1.0;
        std::printf("%-44s %6zu %8ld %8ld %6.1f%%\n", file.name.c_str(), pages.size(), words, found, 100 * share);
        // Puts the share into gtest's XML report as well, under the file's name.
        RecordProperty(file.name, std::to_string(share));
        // Invisible text (render mode 3) is left out on purpose.
        bool visibleLatinText = file.features.find("plain-text-latin") != std::string::npos &&
                                file.features.find("scanned-ocr-tr3") == std::string::npos &&
                                file.notes.find("3 Tr") == std::string::npos;
        // Other files are printed but held to no limit. The limit is a share and not equality:
        // with 200 words, 180 found still pass.
        if (visibleLatinText && words > 0) {
            EXPECT_GE(share, 0.9) << file.name;
        }
    }
}

TEST(CorpusText, OutlineFilesHoldOneLinePerItem) {
    if (!fs::is_directory(corpusDir())) GTEST_SKIP() << "no corpus at " << corpusDir();
    for (const CorpusFile& file : corpusFiles()) {
        std::unique_ptr<PDFDoc> document = testing::openPdf(corpusDir() + "/" + file.name, file.userPassword);
        // Files that cannot be opened are left to the other tests.
        if (!document) continue;
        Outline* outline = document->getOutline();
        int items = outline ? outlineItemCount(outline->getItems()) : 0;
        int lines = 0;
        for (const OutlineEntry& entry : readOutline(document.get())) {
            std::string line = outlineLine(entry);
            // Line ends are counted, not entries, so a title that brought its own line break into
            // the file would make the two numbers differ.
            lines += int(std::count(line.begin(), line.end(), '\n'));
        }
        std::printf("%-44s items %4d lines %4d\n", file.name.c_str(), items, lines);
        if (items > 0) {
            EXPECT_EQ(lines, items) << file.name;
        }
    }
}

// The form's arrows and braces come from symbol fonts whose codes mean
// nothing as text: they are drawn as outlines, and their codes ("©", "%",
// "$") no longer show up as text.
TEST(CorpusText, SymbolsWithoutUnicodeAreDrawn) {
    std::string path = corpusDir() + "/f1040nr.pdf";
    if (!fs::exists(path)) GTEST_SKIP() << "no " << path;
    auto pages = testing::captureTextPages(path, 100);
    ASSERT_FALSE(pages.empty());
    long outlines = 0, codesAsText = 0;
    for (const auto& page : pages) {
        // Adds 0 or 1 per element. Filled polygons of any origin count, not just those drawn for
        // symbols.
        for (const PageElement& element : page->elements) outlines += std::holds_alternative<FillPolygon>(element);
        for (const TextRun* run : testing::textRuns(*page)) {
            std::string text = testing::runUtf8(*run);
            bool symbolFont = run->faceName.starts_with("Universal-");
            // The run's whole text has to equal one of the codes; a longer text that merely
            // contains "%" is not counted.
            codesAsText += symbolFont && (text == "\xC2\xA9" || text == "%" || text == "$");
        }
    }
    EXPECT_GT(outlines, 20);
    EXPECT_EQ(codesAsText, 0);
}

// The page of each outline item in document order as `pdftohtml -xml`
// writes it (0 for an item without a page); none when pdftohtml fails.
std::optional<std::vector<int>> pdftohtmlOutlinePages(const std::string& path, const std::string& password) {
    // Converting only the first page saves time; the comparison still relies on the outline in the
    // output covering the whole document.
    std::string command = "pdftohtml -xml -i -q -f 1 -l 1 -stdout ";
    if (!password.empty()) command += "-upw " + shellQuoted(password) + " ";
    command += shellQuoted(path) + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return std::nullopt;
    std::string xml;
    char buffer[65536];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) xml.append(buffer, n);
    // Output of a failed run may be cut short, so it is dropped and not compared.
    if (pclose(pipe) != 0) return std::nullopt;
    std::vector<int> pages;
    // Closing tags start with "</" and do not match, so each item is met once, in document order.
    for (size_t at = xml.find("<item"); at != std::string::npos; at = xml.find("<item", at + 1)) {
        size_t end = xml.find('>', at);
        size_t page = xml.find("page=\"", at);
        // The attribute counts only if it lies before the tag's own ">"; otherwise it belongs to a
        // later item. In <item page="12"> atoi starts after the six characters of page=" and stops
        // at the closing quote, giving 12.
        pages.push_back(page != std::string::npos && page < end ? std::atoi(xml.c_str() + page + 6) : 0);
    }
    return pages;
}

bool pdftohtmlInstalled() { return std::system("pdftohtml -v >/dev/null 2>&1") == 0; }

TEST(CorpusText, OutlinePagesAgreeWithPdftohtml) {
    if (!fs::is_directory(corpusDir())) GTEST_SKIP() << "no corpus at " << corpusDir();
    if (!pdftohtmlInstalled()) GTEST_SKIP() << "pdftohtml (poppler-utils) is not installed";
    for (const CorpusFile& file : corpusFiles()) {
        std::string path = corpusDir() + "/" + file.name;
        std::unique_ptr<PDFDoc> document = testing::openPdf(path, file.userPassword);
        if (!document) continue;
        std::vector<OutlineEntry> entries = readOutline(document.get());
        if (entries.empty()) continue;
        std::optional<std::vector<int>> reference = pdftohtmlOutlinePages(path, file.userPassword);
        // No reference means nothing to compare with, and that is not a failure.
        if (!reference) continue;
        std::vector<int> ours;
        int resolved = 0;
        for (const OutlineEntry& entry : entries) {
            // 0 stands for an item without a page, as in the reference list, so the two vectors
            // can be compared directly.
            ours.push_back(entry.destination ? entry.destination->page : 0);
            resolved += entry.destination ? 1 : 0;
        }
        std::printf("%-44s items %4zu with a page %4d\n", file.name.c_str(), entries.size(), resolved);
        // Equality covers the number of items, their order and each page.
        EXPECT_EQ(ours, *reference) << file.name;
    }
}

}  // namespace
}  // namespace folivex::engine
