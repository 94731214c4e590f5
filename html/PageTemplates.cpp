#include "html/PageTemplates.h"

#include "html/HtmlEscape.h"

#include <cstdio>

namespace folivex::html {

namespace {

constexpr std::string_view ErrorSilencer =
    "<script language=\"javascript\"> \n<!-- hide \nfunction killerrors() { \nreturn true; \n} \n"
    "window.onerror = killerrors; \n// --> \n</script>\n";

constexpr std::string_view StyleStart = "<style type=\"text/css\">\n<!--\n";

constexpr std::string_view Scroller =
    "\n<script language=\"JavaScript\">\nvar currentpos, timer; \nfunction initialize() \n{ \n"
    "timer=setInterval(\"scrollwindow()\",10);\n} \nfunction sc(){\nclearInterval(timer); \n}\n"
    "function scrollwindow() \n{ \ncurrentpos=document.body.scrollTop; \nwindow.scroll(0,++currentpos); \n"
    "if (currentpos != document.body.scrollTop) \nsc();\n} \ndocument.onmousedown=sc\n"
    "document.ondblclick=initialize\n</script>\n";

// Takes the navigation bar's zoom when the page loads. Opened from disk,
// every file is its own origin and the bar cannot be read: the page then asks
// the bar for its zoom by message, and follows the zoom and print requests
// the bar sends (accepted only from the bar itself).
constexpr std::string_view ZoomFollower =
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
    "</script>\n";

constexpr std::string_view PageEnd = "</body>\n</html>";

unsigned red(platform::Rgb color) { return color.red; }
unsigned green(platform::Rgb color) { return color.green; }
unsigned blue(platform::Rgb color) { return color.blue; }

void appendKeywords(std::string& out, std::string_view keywords) {
    if (keywords.empty()) return;
    out += "\n<meta name=\"keywords\" content=\"";
    appendEscapedText(out, keywords);
    out += "\">\n";
}

void appendLinkRules(std::string& out, const PageOptions& options) {
    platform::Rgb link = options.linkColor;
    platform::Rgb visited = options.visitedLinkColor;
    platform::Rgb active = options.activeLinkColor;
    char rules[320];
    std::snprintf(rules, sizeof rules,
                  "A:link {text-decoration: none; color: #%02X%02X%02X}\n"
                  "A:visited {text-decoration: none; color: #%02X%02X%02X}\n"
                  "A:active {text-decoration: #%02X%02X%02X}\n"
                  "A:hover {text-decoration: underline; color: #%02X%02X%02X}\n",
                  red(link), green(link), blue(link), red(visited), green(visited), blue(visited), red(active),
                  green(active), blue(active), red(active), green(active), blue(active));
    out += rules;
}

void appendBodyStart(std::string& out, platform::Rgb background) {
    char tags[160];
    std::snprintf(tags, sizeof tags,
                  "-->\n</style>\n</head>\n<body vlink=\"#FFFFFF\" link=\"#FFFFFF\" bgcolor=\"#%02x%02x%02x\">\n",
                  red(background), green(background), blue(background));
    out += tags;
}

}  // namespace

void appendPageHead(std::string& out, std::string_view title, const PageOptions& options,
                    const FontClassTable& classes) {
    out += "<html>\n<head>\n<title>";
    appendEscapedText(out, title);
    out += "</title>\n";
    appendKeywords(out, options.keywords);
    out += ErrorSilencer;
    out += StyleStart;
    classes.appendRules(out);
    appendLinkRules(out, options);
    appendBodyStart(out, options.htmlBackground);
    out += Scroller;
}

void appendZoomFollower(std::string& out) { out += ZoomFollower; }

void appendPageEnd(std::string& out) { out += PageEnd; }

}  // namespace folivex::html
