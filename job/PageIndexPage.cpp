// "pg_index.htm": one row per page file, in the frame set's left pane.
#include "job/DocumentPageText.h"
#include "job/DocumentPages.h"
#include "job/FrameMessaging.h"

#include <string>

namespace folivex::job {

namespace {

std::string headText(const ConvertOptions& options) {
    std::string text = "<html><head><title>Index Page</title>\n";
    text += keywordsElement(options.page.keywords) + "<base target=\"contents\">\n";
    text += "<style type=\"text/css\">\n";
    text += "<!--\n";
    text += "body { margin-top: 5px; margin-right: 5px; margin-bottom: 5px; margin-left: 5px; background-color: #" +
            hexColor(options.bookmarksBackground) + "}\n";
    text += ".toolbar { width: 100px; font: 12px Verdana, Arial, Helvetica, sans-serif; color: #000000; margin-top: "
            "-1px; margin-right: 0px; margin-bottom: 0px; margin-left: 0px}\n";
    text += "img { border: 0}\n";
    return text;
}

std::string linkStyleText(const ConvertOptions& options) {
    std::string text = "A:link {text-decoration: none; color: #" + hexColor(options.page.linkColor) + "}\n";
    text += "A:visited {text-decoration: none; color: #" + hexColor(options.page.visitedLinkColor) + "}\n";
    text += "A:active {text-decoration: #" + hexColor(options.page.activeLinkColor) + "}\n";
    text += "A:hover {text-decoration: underline; color: #" + hexColor(options.page.activeLinkColor) + "}\n";
    text += "-->\n";
    text += "</style>\n";
    return text;
}

// Follows the bar's current page when the bar cannot reach this page's
// pictures itself, and asks for it once on load.
std::string pageMarkerScript() {
    return frameMessagingScript() + R"JS(function markCurrentPage(page, first)
{
	var images = document.images;
	for (var i = 0; i < images.length; i++)
		images[i].src = (first + i == page) ? "images/pg_page2.gif" : "images/pg_page.gif";
}
function indexMessage(event)
{
	var data = folivexMessage(event, "page");
	var bar = folivexFrame("ltop");
	if (data == null || bar == null || event.source !== bar) return;
	if (folivexWholeNumber(data.page) && folivexWholeNumber(data.first))
		markCurrentPage(data.page, data.first);
}
window.addEventListener("message", indexMessage, false);
folivexPost(folivexFrame("ltop"), {folivex: "pageQuery"});
)JS";
}

std::string scriptAndBodyText(int pageCount) {
    const std::string count = std::to_string(pageCount);
    std::string text = "<script language=\"javascript\">\n";
    text += "<!-- hide \n";
    text += "function killerrors()\n";
    text += "{ \n";
    text += "\treturn true; \n";
    text += "} \n";
    text += "window.onerror = killerrors; \n";
    text += "// --> \n";
    text += "</script> \n";
    text += "\t<script language=\"javascript\">\n";
    text += "\t\n";
    text += "\tfunction MyGotoPage(newPage)\n";
    text += "{\n";
    text += "try {\n";
    text += "\tparent.ltop.gotopage(newPage);\n";
    text += "} catch (folivexError) {\n";
    text += "\tfolivexPost(folivexFrame(\"ltop\"), {folivex: \"gotopage\", page: parseInt(newPage)});\n";
    text += "}\n";
    text += "}\n";
    text += pageMarkerScript();
    text += "</script>\n";
    text += "</head>\n";
    text += "<body style=\"border-right: 2 solid #CCCCCC\">\n";
    text += "\t<table border=\"0\" width=\"134\" class=\"toolbar\">\n";
    text += "\t<script language=\"javascript\">\n";
    // Opened from disk the bar cannot be read: the page knows the count.
    text += "var firstpage = 1, lastpage = " + count + ", currentPage = 1;\n";
    text += "try {\n";
    text += "\tvar firstpage = parent.ltop.firstpage;\n";
    text += "var lastpage = parent.ltop.lastpage;\n";
    text += "var currentPage = parent.ltop.currentPage;\n";
    text += "} catch (folivexError) {\n";
    text += "}\n";
    text += "if (!folivexWholeNumber(firstpage) || !folivexWholeNumber(lastpage)) {\n";
    text += "\tfirstpage = 1;\n";
    text += "\tlastpage = " + count + ";\n";
    text += "}\n";
    text += "if (!folivexWholeNumber(currentPage))\n";
    text += "\tcurrentPage = firstpage;\n";
    text += "for(i = firstpage; i <= lastpage; i++)\n";
    text += "{\n";
    text += "\tvar pagenumber = new String(i-firstpage+1);\n";
    text += "\tvar tempstring = new String;\n";
    text += "\ttempstring = \"<tr><td><img src='\";\n";
    text += "\tif(i == currentPage)\n";
    text += "\t\ttempstring += \"images/pg_page2.gif\";\n";
    text += "\telse\n";
    text += "\t\ttempstring += \"images/pg_page.gif\";\n";
    text += "\ttempstring += \"'><a href='#' onClick='javascript:MyGotoPage(\" + pagenumber + \"); return "
            "false'>Page \"+ pagenumber + \"</a></td></tr>\";\n";
    text += "\tdocument.writeln(tempstring);\n";
    text += "}\n";
    text += "</script></table>\n";
    text += "</body></html>";
    return text;
}

}  // namespace

void writePageIndexPage(const std::string& outputFolder, const std::string&, int start, int end,
                        const ConvertOptions& options) {
    std::string text = headText(options) + linkStyleText(options) + scriptAndBodyText(pageCountOf(start, end));
    writePageFile(pageFilePath(outputFolder, "pg_index.htm"), text);
}

}  // namespace folivex::job
