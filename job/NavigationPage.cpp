// "pg_nav.htm": the navigation bar in the frame set's top frame.
#include "job/DocumentPageText.h"
#include "job/DocumentPages.h"
#include "job/NavigationScript.h"
#include "resources/ReaderScripts.h"

#include <string>

namespace folivex::job {

namespace {

// Leaves the head open, because writeNavigationPage appends the script blocks right after it.
std::string headText(const ConvertOptions& options) {
    std::string text = std::string(StandardDocumentStart) + "<title>Navigation Page</title>\n";
    // Links of the bar without a target of their own would open in the left pane, not in the
    // narrow bar.
    text += "<base target=\"lbottom\">" + keywordsElement(options.page.keywords) + "<style type=\"text/css\">\n";
    // The style rules stand inside an HTML comment that opens here and closes after the media
    // rule. Browsers that know style sheets skip the comment marks; a new rule belongs between
    // them.
    text += "<!--body{ margin-top: 5px; margin-right: 5px; margin-bottom: 5px; margin-left: 5px; background-color: #" +
            hexColor(options.navigationBackground) + "}\n";
    text += ".toolbar { width: 60px; font: 10px Verdana, Arial, Helvetica, sans-serif; color: #000000; margin-top: "
            "-1px; margin-right: 0px; margin-bottom: 0px; margin-left: 0px}\n";
    text += "img { border: 0}\n";
    // On a narrow screen the buttons wrap instead of running off the edge.
    text += "@media (max-width: 699px) { table.toolbar, table.toolbar > tbody, table.toolbar tr { display: block; "
            "width: auto } table.toolbar td { display: inline-block } }--></style>\n";
    return text;
}

// Every value other than Right and Center gives left.
std::string bodyStart(NavigationAlign navigationAlign) {
    const char* align = navigationAlign == NavigationAlign::Right    ? "right"
                        : navigationAlign == NavigationAlign::Center ? "center"
                                                                     : "left";
    // The body rule in headText overrides this bgcolor, which therefore shows only where style
    // sheets are not applied.
    return std::string("<body bgcolor=\"#CCCCCC\">\n<div align=\"") + align + "\">\n";
}

// Opens the table, its single row and, at the end, a cell with a form and a select, and leaves all
// of them open. pageListText closes the select, the form and the cell; zoomPrintAndFullScreenText
// closes the row and the table. The three only make a whole table when appended in that order.
std::string toolBarText() {
    std::string text = "<table border=\"0\" width=\"134\" class=\"toolbar\">\n";
    text += "  <tr>\n";
    // Returning false keeps the browser from following the "#" link, which the base target would
    // otherwise open in the left pane, putting a second bar there.
    text += "    <td valign=\"top\"><a href=\"#\" onClick=\"javascript:showhideleftpane(); return false\">\n";
    text += "\t\t<img name=\"LeftPaneButton\" border=\"0\" src=\"images/pg_lpane1.gif\" alt=\"show or hide left "
            "pane\"></a></td>\n";
    text += "    <td valign=\"top\"><a href=\"#\" onClick=\"javascript:OpenIndexPage(); return false\">\n";
    text += "\t\t<img border=\"0\" src=\"images/pg_index.gif\" alt=\"show page index\"></a></font></td>\n";
    text += "    <td valign=\"top\"><a href=\"#\" onClick=\"javascript:OpenBookMarksPage(); return false\">\n";
    text += "\t\t<img border=\"0\" src=\"images/pg_bmark.gif\" alt=\"show page bookmarks\"></a></font></td>\n";
    text +=
        "    <td valign=\"top\"><a href=\"#\" onClick=\"javascript:gotopage(parseInt(firstpage)); return false\">\n";
    text += "\t\t<img name=\"FirstPageButton\" border=\"0\" src=\"images/pg_first.gif\" alt=\"go to first "
            "page\"></a></td>\n";
    // The link does no range check of its own: on page 1 it calls gotopage with 0, and the next
    // button on the last page with one past the end.
    text += "    <td valign=\"top\"><a href=\"#\" onClick=\"javascript:gotopage(parseInt(currentPage)-1); return "
            "false\">\n";
    text += "\t\t<img name=\"BackPageButton\" border=\"0\"  src=\"images/pg_back.gif\"  alt=\"go to previous "
            "page\"></a></td>\n";
    // parseInt makes sure the 1 is added as a number: were currentPage the text "7", a bare +1
    // would give "71" instead of 8.
    text += "    <td valign=\"top\"><a href=\"#\" onClick=\"javascript:gotopage(parseInt(currentPage)+1); return "
            "false\">\n";
    text += "\t\t<img name=\"NextPageButton\" border=\"0\"  src=\"images/pg_next.gif\"  alt=\"go to next "
            "page\"></a></td>\n";
    text += "    <td valign=\"top\"><a href=\"#\" onClick=\"javascript:gotopage(parseInt(lastpage)); return false\">\n";
    text += "\t\t<img name=\"EndPageButton\" border=\"0\"   src=\"images/pg_end2.gif\"  alt=\"go to last "
            "page\"></a></td>\n";
    // The history and print buttons go through the bar's functions, which
    // fall back when the contents frame cannot be reached.
    text += "    <td valign=\"top\"><a href=\"#\" onclick=\"contentsHistory(-1); return false\">\n";
    text += "\t\t<img border=\"0\" src=\"images/pg_hisback.gif\" alt=\"go to previous view\"></a></td>\n";
    text += "    <td valign=\"top\"><a href=\"#\" onclick=\"contentsHistory(1); return false\">\n";
    text += "\t\t<img border=\"0\" src=\"images/pg_hisnext.gif\" alt=\"go to last view\"></a></td>\n";
    text += "    <td valign=\"top\"><form name=\"pageListForm\">\n";
    // The select stays open for the entries that pageListText supplies, and the handler gets the
    // select itself, so it can read the chosen entry from it.
    text += "\t<select name=\"pageList\" onChange=\"pageChange(this)\" class=\"PageBox\">\n";
    return text;
}

// The script element stands inside the open select, so whatever it writes to the document while
// loading lands among the select's entries. It runs after the script blocks of the head and can
// use what they define.
std::string pageListText() {
    return "<script language=\"javascript\">\n" + std::string(resources::navigationPageListJs()) +
           "</script>\n"
           "</select>\n"
           "</form>\n"
           "</td>\n";
}

std::string zoomListOptions() {
    std::string text;
    // Gives 16 entries, 50 to 200 in steps of 10, the same range a zoom message to the contents
    // frame may carry. A wider range here would have to be allowed by the receivers as well.
    for (int zoom = 50; zoom <= 200; zoom += 10) {
        std::string value = std::to_string(zoom);
        // The value is the bare number, as in 100; only the label carries the percent sign. 100 is
        // selected at first.
        text += "<option value=\"" + value + "\"" + (zoom == 100 ? " selected" : "") + ">" + value + "%</option>\n";
    }
    return text;
}

// Starts with a new cell, since pageListText has closed the one before, and ends the row and table
// that toolBarText opened.
std::string zoomPrintAndFullScreenText() {
    std::string text = "<td valign=\"top\"><a href=\"#\" onClick=\"javascript:zoomOut(); return false\">\n";
    text += "\t<img border=\"0\" src=\"images/pg_zoomout.gif\" alt=\"Zoom Out\"></a></td>\n";
    text += "    <td valign=\"top\"><form name=\"zoomList\">\n";
    text += "<select name=\"zoomSelected\" onChange=\"zoomChange(this)\" class=\"ZoomBox\">\n";
    text += zoomListOptions();
    text += "</select>\n";
    text += "</form>\n";
    text += "</td>\n";
    text += "    <td valign=\"top\"><a href=\"#\" onClick=\"javascript:zoomIn(); return false\">\n";
    text += "\t<img border=\"0\" src=\"images/pg_zoomin.gif\" alt=\"Zoom In\"></a></td>\n";
    text += "    <td valign=\"top\"><a href=\"#\" onclick=\"printContents(); return false\">\n";
    text += "\t<img border=\"0\" src=\"images/pg_print.gif\" alt=\"Print\"></a></td>\n";
    text += "    <td valign=\"top\"><a href=\"#\" onclick=\"fullme(event); return false\">\n";
    text += "\t<img border=\"0\" src=\"images/pg_fullscr.gif\" alt=\"Full Screen View/Normal view\"></a></td>\n";
    text += "    <td valign=\"top\"></td>\n";
    text += "    <td valign=\"top\"></td>\n";
    text += "  </tr>\n";
    text += "</table>\n";
    return text;
}

}  // namespace

// The second parameter, the document title elsewhere, has no name because the bar's title is
// fixed; the parameter types are those of writeFrameSetPage.
platform::Status writeNavigationPage(const std::string& outputFolder, const std::string&, int start, int end,
                                     const ConvertOptions& options) {
    // Only FramesWithBookmarks puts the bookmarks on the left; every other structure gets the page
    // index.
    bool bookmarksLeft = options.page.frameStructure == FrameStructure::FramesWithBookmarks;
    const char* leftPaneFile = bookmarksLeft ? BookmarkFileName : PageIndexFileName;
    std::string text = headText(options);
    // Goes in before the body, so that the functions exist before a button can be clicked or the
    // page list's script runs.
    text += navigationScriptBlocks(pageCountOf(start, end));
    text += bodyStart(options.navigationAlign);
    text += toolBarText();
    text += pageListText();
    text += zoomPrintAndFullScreenText();
    // Comes last, so that the buttons and both lists are already in the document when it runs.
    text += navigationStartUpScript(leftPaneFile);
    return writePageFile(pageFilePath(outputFolder, NavigationFileName), text);
}

}  // namespace folivex::job
