// "index.htm": the frame set the reader opens.
#include "html/HtmlEscape.h"
#include "job/DocumentPages.h"
#include "job/DocumentPageText.h"
#include "job/FrameMessaging.h"
#include "resources/ReaderScripts.h"

#include <string>

namespace folivex::job {

namespace {

// What only the frame set can do for the navigation bar when the bar cannot
// reach it directly: change the left pane's width and switch full screen.
std::string frameSetRelayScript() { return frameMessagingScript() + std::string(resources::frameSetRelayJs()); }

// Nests two frame sets: a row of 30 pixels for the bar on top, and below it the left pane, 150
// pixels wide at first, beside the contents. The frame names are what link targets and the
// messages between frames go by, so none can be renamed here alone. The title is escaped here;
// leftPaneFile goes in as it stands.
std::string frameSetText(const std::string& title, const std::string& keywords, int pageCount,
                         const std::string& leftPaneFile) {
    std::string text;
    text += std::string(StandardDocumentStart) +
            "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
            "<title>" +
            html::escapeHtml(title) + "</title>" + keywordsElement(keywords) + "<script language=\"javascript\">\n";
    // Pages count from 1 to pageCount in the output, whatever page of the PDF the range starts at.
    text += "var firstpage = 1;\n";
    text += "var lastpage = " + std::to_string(pageCount) + ";\n";
    text += frameSetRelayScript();
    text += "</script></head>\n";
    text += "<frameset rows=\"30,*\" framespacing=\"1\" border=\"0\" frameborder=\"0\">\n";
    text += "<frame name=\"ltop\" scrolling=\"no\" target=\"lbottom\" src=\"pg_nav.htm\">\n";
    // The left pane's border can be dragged, so that long bookmark titles
    // can be read whole.
    text += "<frameset name = \"leftpane\" cols=\"150,*\" frameborder=\"1\" border=\"4\">\n";
    text += "<frame name=\"lbottom\" target=\"contents\" src=\"" + leftPaneFile + "\">\n";
    // The name is spelled out, while pageListText takes its names from pageFileName; a change to
    // the numbering there has to be made here too.
    text += "<frame name=\"contents\" src=\"pg_0001.htm\">\n";
    text += "</frameset>\n";
    text += "<noframes>\n";
    text += "<body>\n";
    text += "<p>This page uses frames, but your browser doesn't support them.</p>\n";
    text += "</body>\n";
    text += "</noframes>\n";
    text += "</frameset></html>\n";
    return text;
}

// Without frames, one file per page: the folder's index lists the pages.
std::string pageListText(const std::string& title, const std::string& keywords, int pageCount) {
    // The title goes in twice, as the window's title and as the heading, and is escaped for both.
    std::string text = std::string(StandardDocumentStart) +
                       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
                       html::escapeHtml(title) + "</title>" + keywordsElement(keywords) + "\n</head>\n<body>\n<h1>" +
                       html::escapeHtml(title) + "</h1>\n<ol>\n";
    // A count of 0 gives an empty list, still a complete page.
    for (int page = 1; page <= pageCount; ++page) {
        std::string file = pageFileName(page);
        text += "<li><a href=\"" + file + "\">Page " + std::to_string(page) + "</a></li>\n";
    }
    text += "</ol>\n</body>\n</html>\n";
    return text;
}

}  // namespace

// Picks the text by how the pages are laid out: a frame set for the two framed structures, a list
// of links for separate files without frames. For a single document neither applies, and the text
// handed to writePageFile is empty.
platform::Status writeFrameSetPage(const std::string& outputFolder, const std::string& documentTitle, int start,
                                   int end, const ConvertOptions& options) {
    std::string text;
    FrameStructure frames = options.page.frameStructure;
    // The switch alone decides: an empty custom title is used as it is, without falling back on
    // the document's.
    const std::string& title = options.useCustomTitle ? options.customTitle : documentTitle;
    if (frames == FrameStructure::FramesWithPageIndex || frames == FrameStructure::FramesWithBookmarks) {
        // writeNavigationPage makes the same choice for the bar's script; the two must agree, or
        // the bar starts with another file in mind than the one the pane shows.
        const char* leftPaneFile = frames == FrameStructure::FramesWithPageIndex ? PageIndexFileName : BookmarkFileName;
        text = frameSetText(title, options.page.keywords, pageCountOf(start, end), leftPaneFile);
    } else if (!html::isSingleDocument(options.page)) {
        text = pageListText(title, options.page.keywords, pageCountOf(start, end));
    }
    return writePageFile(pageFilePath(outputFolder, FrameSetFileName), text);
}

}  // namespace folivex::job
