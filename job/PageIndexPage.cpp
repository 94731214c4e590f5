// "pg_index.htm": one row per page file, in the frame set's left pane.
#include "job/DocumentPageText.h"
#include "job/DocumentPages.h"
#include "job/FrameMessaging.h"
#include "job/ScriptPlaceholders.h"
#include "resources/ReaderScripts.h"

#include <string>

namespace folivex::job {

namespace {

// Ends inside the style element and the comment within it, so that linkStyleText can add its rules
// before closing both.
std::string headText(const ConvertOptions& options) {
    std::string text = std::string(StandardDocumentStart) + "<title>Index Page</title>\n";
    // The base target sends the page's links to the frame named "contents", so this pane stays in
    // place.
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
    // The four selectors weigh the same in CSS and the later rule wins, so hover has to follow
    // link and visited for its underline to show.
    text += "A:hover {text-decoration: underline; color: #" + hexColor(options.page.activeLinkColor) + "}\n";
    text += "-->\n";
    text += "</style>\n";
    return text;
}

// Follows the bar's current page when the bar cannot reach this page's
// pictures itself, and asks for it once on load.
std::string pageMarkerScript() { return frameMessagingScript() + std::string(resources::pageIndexMarkerJs()); }

// Closes the head and writes the whole body, so it has to come last; `pageCount` reaches the page
// as text filled into the list script.
std::string scriptAndBodyText(int pageCount) {
    std::string text = "<script language=\"javascript\">\n";
    text += "<!-- hide \n";
    text += "function killerrors()\n";
    text += "{ \n";
    text += "\treturn true; \n";
    text += "} \n";
    // A handler that returns true keeps the browser from reporting script errors. It has a script
    // element of its own ahead of the others, so it is set before they run.
    text += "window.onerror = killerrors; \n";
    text += "// --> \n";
    text += "</script> \n";
    text += "\t<script language=\"javascript\">\n";
    text += "\t\n";
    text += resources::pageIndexGotoJs();
    text += pageMarkerScript();
    text += "</script>\n";
    text += "</head>\n";
    text += "<body style=\"border-right: 2 solid #CCCCCC\">\n";
    // The table stays open around the list script and is closed right after it.
    text += "\t<table border=\"0\" width=\"134\" class=\"toolbar\">\n";
    text += "\t<script language=\"javascript\">\n";
    // Opened from disk the bar cannot be read: the page knows the count.
    text += fillPlaceholder(resources::pageIndexListJs(), PageCountPlaceholder, std::to_string(pageCount));
    text += "</script></table>\n";
    text += "</body></html>";
    return text;
}

}  // namespace

// The unnamed parameter plays no part, and `start` and `end` serve only to get the page count. The
// status returned is that of writing the file.
platform::Status writePageIndexPage(const std::string& outputFolder, const std::string&, int start, int end,
                                    const ConvertOptions& options) {
    std::string text = headText(options) + linkStyleText(options) + scriptAndBodyText(pageCountOf(start, end));
    return writePageFile(pageFilePath(outputFolder, PageIndexFileName), text);
}

}  // namespace folivex::job
