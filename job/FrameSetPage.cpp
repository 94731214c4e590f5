// "index.htm": the frame set the reader opens.
#include "job/DocumentPages.h"
#include "job/DocumentPageText.h"
#include "job/FrameMessaging.h"
#include "job/TextEscaping.h"

#include <string>

namespace folivex::job {

namespace {

// What only the frame set can do for the navigation bar when the bar cannot
// reach it directly: change the left pane's width and switch full screen.
std::string frameSetRelayScript() {
    return frameMessagingScript() + R"JS(function folivexFromBar(event)
{
	var bar = window.frames["ltop"];
	return bar != null && event.source === bar;
}
function folivexLeftPane()
{
	var found = document.getElementsByName("leftpane");
	return found.length > 0 ? found[0] : null;
}
function folivexFullScreenElement()
{
	return document.fullscreenElement || document.webkitFullscreenElement || null;
}
function folivexSetFullScreen(on)
{
	var root = document.documentElement;
	var request = root.requestFullscreen || root.webkitRequestFullscreen;
	var leave = document.exitFullscreen || document.webkitExitFullscreen;
	var result = null;
	if (on && folivexFullScreenElement() == null && request) result = request.call(root);
	else if (!on && folivexFullScreenElement() != null && leave) result = leave.call(document);
	if (result && typeof result.then == "function") result.then(null, function () {});
}
function folivexFrameSetMessage(event)
{
	if (!folivexFromBar(event)) return;
	var data = folivexMessage(event, "leftPaneCols");
	if (data != null) {
		var pane = folivexLeftPane();
		if (pane != null && (data.value === "0,*" || data.value === "150,*")) pane.cols = data.value;
		return;
	}
	data = folivexMessage(event, "fullScreen");
	if (data != null && typeof data.on == "boolean") folivexSetFullScreen(data.on);
}
function folivexFullScreenChanged()
{
	folivexPost(window.frames["ltop"], {folivex: "fullScreenState", on: folivexFullScreenElement() != null});
}
window.addEventListener("message", folivexFrameSetMessage, false);
document.addEventListener("fullscreenchange", folivexFullScreenChanged, false);
document.addEventListener("webkitfullscreenchange", folivexFullScreenChanged, false);
)JS";
}

std::string frameSetText(const std::string& title, const std::string& keywords, int pageCount,
                         const std::string& leftPaneFile) {
    std::string text;
    text += "<html><head><title>" + escapeHtml(title) + "</title>" + keywordsElement(keywords) +
            "<script language=\"javascript\">\n";
    text += "var firstpage = 1;\n";
    text += "var lastpage = " + std::to_string(pageCount) + ";\n";
    text += frameSetRelayScript();
    text += "</script></head>\n";
    text += "<frameset rows=\"30,*\" framespacing=\"1\" border=\"0\" frameborder=\"0\">\n";
    text += "<frame name=\"ltop\" scrolling=\"no\" target=\"lbottom\" src=\"pg_nav.htm\">\n";
    text += "<frameset name = \"leftpane\" cols=\"150,*\">\n";
    text += "<frame name=\"lbottom\" target=\"contents\" src=\"" + leftPaneFile + "\">\n";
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

}  // namespace

void writeFrameSetPage(const std::string& outputFolder, const std::string& documentTitle, int start, int end,
                       const ConvertOptions& options) {
    std::string text;
    FrameStructure frames = options.page.frameStructure;
    if (frames == FrameStructure::FramesWithPageIndex || frames == FrameStructure::FramesWithBookmarks) {
        const std::string& title = options.useCustomTitle ? options.customTitle : documentTitle;
        const char* leftPaneFile = frames == FrameStructure::FramesWithPageIndex ? "pg_index.htm" : "pg_bmark.htm";
        text = frameSetText(title, options.page.keywords, pageCountOf(start, end), leftPaneFile);
    }
    writePageFile(pageFilePath(outputFolder, "index.htm"), text);
}

}  // namespace folivex::job
