#include "html/PageTemplates.h"

#include "html/HtmlEscape.h"
#include "resources/ReaderScripts.h"

#include <cstdio>

namespace folivex::html {

namespace {

constexpr std::string_view ErrorSilencer =
    "<script language=\"javascript\"> \n<!-- hide \nfunction killerrors() { \nreturn true; \n} \n"
    "window.onerror = killerrors; \n// --> \n</script>\n";

constexpr std::string_view StyleStart = "<style type=\"text/css\">\n<!--\n";

void appendScript(std::string& out, std::string_view start, std::string_view script) {
    out += start;
    out += script;
    out += "</script>\n";
}

constexpr std::string_view PageEnd = "</body>\n</html>";

unsigned red(uint32_t color) { return engine::redOf(color); }
unsigned green(uint32_t color) { return engine::greenOf(color); }
unsigned blue(uint32_t color) { return engine::blueOf(color); }

void appendKeywords(std::string& out, std::string_view keywords) {
    if (keywords.empty()) return;
    out += "\n<meta name=\"keywords\" content=\"";
    appendEscapedText(out, keywords);
    out += "\">\n";
}

void appendLinkRules(std::string& out, const job::HtmlOptions& options) {
    uint32_t link = options.linkColor;
    uint32_t visited = options.visitedLinkColor;
    uint32_t active = options.activeLinkColor;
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

void appendBodyStart(std::string& out, uint32_t background) {
    char tags[160];
    std::snprintf(tags, sizeof tags,
                  "-->\n</style>\n</head>\n<body vlink=\"#FFFFFF\" link=\"#FFFFFF\" bgcolor=\"#%02x%02x%02x\">\n",
                  red(background), green(background), blue(background));
    out += tags;
}

}  // namespace

void appendPageHead(std::string& out, std::string_view title, const job::HtmlOptions& options,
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
    appendScript(out, "\n<script language=\"JavaScript\">\n", resources::pageScrollerJs());
}

// Takes the navigation bar's zoom when the page loads. Opened from disk,
// every file is its own origin and the bar cannot be read: the page then asks
// the bar for its zoom by message, and follows the zoom and print requests
// the bar sends (accepted only from the bar itself).
void appendZoomFollower(std::string& out) {
    appendScript(out, "<script language=\"javascript\">\n", resources::pageZoomFollowerJs());
}

void appendPageEnd(std::string& out) { out += PageEnd; }

}  // namespace folivex::html
