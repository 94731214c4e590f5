/*
 * Builds the HTML page that shows a document's bookmarks as a collapsible tree, and writes it into
 * the output folder. The page is one string joined in a fixed order: head and styles, the tree
 * script, the data lines, then the closing text that starts the drawing. The order matters,
 * because some pieces open an element that a later piece closes, and the data lines call functions
 * the tree script defines. Bookmark levels are first brought into a nesting without gaps, from
 * which each data line takes the name of its parent variable.
 */
#include "job/BookmarkPageText.h"

#include "html/HtmlEscape.h"
#include "job/BookmarkTreeScript.h"
#include "job/DocumentPageText.h"
#include "job/TextEscaping.h"

#include <algorithm>
#include <cstdint>

namespace folivex::job {

namespace {

// Leaves the style element and the comment inside it open. linkStyleText() closes both, so its
// text has to follow this one.
std::string headText(const ConvertOptions& options) {
    std::string text(StandardDocumentStart);
    text += keywordsElement(options.page.keywords) + "<style type=\"text/css\">\n";
    text += "<!--body{ margin-top: 5px; margin-right: 5px; margin-bottom: 5px; margin-left: 5px; background-color: #" +
            hexColor(options.page.htmlBackground) + "}\n";
    text += ".toolbar { width: 20px; font: 12px " + bookmarkFontFamily(options.bookmarkFont) +
            "; color: #000000; margin-top: -1px; margin-right: 0px; margin-bottom: 0px; margin-left: 0px}\n";
    text += "img { border: 0}\n";
    return text;
}

std::string linkStyleText(const ConvertOptions& options) {
    std::string text = "A:link {text-decoration: none; color: #" + hexColor(options.page.linkColor) + "}\n";
    text += "A:visited {text-decoration: none; color: #" + hexColor(options.page.visitedLinkColor) + "}\n";
    text += "A:active {text-decoration: #" + hexColor(options.page.activeLinkColor) + "}\n";
    text += "A:hover {text-decoration: underline; color:#" + hexColor(options.page.activeLinkColor) + "}\n";
    text += "-->\n";
    text += "</style>\n";
    return text;
}

// The levels the data lines use: never more than one step below the one before.
std::vector<int> treeLevels(const std::vector<OutlineItem>& items) {
    std::vector<int> levels;
    levels.reserve(items.size());
    int previous = -1;
    for (const OutlineItem& item : items) {
        // For the first bookmark previous is -1, so the bounds are 0..0 and it lands at level 0
        // whatever it holds. Levels 2, 5, 1, 3 become 0, 1, 1, 2.
        int level = std::clamp(item.level, 0, previous + 1);
        levels.push_back(level);
        previous = level;
    }
    return levels;
}

std::string relativePage(int page, int start) {
    // Widened before the subtraction, so that extreme page numbers cannot overflow int. With start
    // 5, page 7 gives 3 and page 4 gives 0.
    int64_t relative = static_cast<int64_t>(page) - start + 1;
    return std::to_string(relative >= 1 ? relative : 0);
}

// The string escaping comes last, so that it also covers whatever the outline escaping puts out.
std::string scriptTitle(const std::string& title) { return escapeScriptString(escapeOutlineTitle(title)); }

// Closes the script holding the data lines before initializeDocument() runs in one of its own, so
// the tree is complete when it is drawn.
std::string endText() {
    return "</script><script>initializeDocument()</script></head>\n"
           "\t<body bgcolor=white  style=\"border-right: 2 solid #CCCCCC\">\n"
           "\t</body>\n"
           "\t</html>";
}

}  // namespace

std::string bookmarkFontFamily(BookmarkFont font) {
    int bookmarkFont = static_cast<int>(font);
    static constexpr const char* families[] = {"Helvetica, Arial, sans-serif", "Times New Roman, Times, serif",
                                               "Courier New, Courier, mono", "Verdana, Arial, Helvetica, sans-serif",
                                               "Geneva, Arial, Helvetica, sans-serif"};
    // The enum's number is the index, so the list has to keep the order of BookmarkFont.
    if (bookmarkFont < 0 || bookmarkFont >= static_cast<int>(std::size(families))) return {};
    return families[bookmarkFont];
}

std::string bookmarkDataLines(const std::vector<OutlineItem>& items, int start) {
    std::vector<int> levels = treeLevels(items);
    std::string text;
    for (size_t i = 0; i < items.size(); ++i) {
        const std::string level = std::to_string(levels[i]);
        const std::string title = scriptTitle(items[i].title);
        const std::string page = relativePage(items[i].page, start);
        // A web address opens in the whole window, as the pages' links do.
        const std::string uri = escapeScriptString(items[i].uri);
        // A folder line assigns the variable one level down, and later lines at that level hang on
        // the latest assignment. Titles A, B, C at levels 0, 1, 0 make root1 from A under root0,
        // then put B under root1 and C under root0. The last bookmark has nothing after it, so it
        // becomes an entry. A folder with a web address keeps its page as well; an entry with one
        // drops the page.
        if (i + 1 < items.size() && levels[i + 1] > levels[i])
            text += "root" + std::to_string(levels[i] + 1) + " = insFld(root" + level + ", gFld(\"" + title + "\", \"" +
                    page + (uri.empty() ? "\"))\n" : "\", \"" + uri + "\"))\n");
        else if (uri.empty()) text += "insDoc(root" + level + ", gLnk(2,\"" + title + "\", \"" + page + "\"))\n";
        else text += "insDoc(root" + level + ", gLnk(1,\"" + title + "\", \"" + uri + "\"))\n";
    }
    return text;
}

std::string bookmarkPageText(const std::vector<OutlineItem>& items, const std::string& documentTitle, int start,
                             const ConvertOptions& options) {
    std::string text = headText(options) + linkStyleText(options) + bookmarkTreeScript();
    text += "<script>\n";
    text += "root0 = gFld(\"" + escapeScriptString(html::escapeHtml(documentTitle)) + "\", \"\")\n";
    // This second assignment replaces the root made above, so without bookmarks the document title
    // does not appear in the tree.
    if (items.empty()) text += "root0 = gFld(\"Your pdf file doesn't contain bookmarks\", \"\")\n";
    else text += bookmarkDataLines(items, start);
    text += endText();
    return text;
}

platform::Status writeBookmarkPageFromOutline(const std::vector<OutlineItem>& items, const std::string& outputFolder,
                                              const std::string& documentTitle, int start,
                                              const ConvertOptions& options) {
    return writePageFile(pageFilePath(outputFolder, BookmarkFileName),
                         bookmarkPageText(items, documentTitle, start, options));
}

}  // namespace folivex::job
