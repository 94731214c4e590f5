#include "html/PageTemplates.h"

#include "platform/ColorText.h"
#include "html/HtmlEscape.h"
#include "html/WebFontNames.h"
#include "resources/ReaderScripts.h"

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

// A language tag as BCP 47 spells one: letters, digits and hyphens, at most
// 35 of them. Anything else in /Lang is not a language and is left out.
bool isLanguageTag(std::string_view tag) {
    if (tag.empty() || tag.size() > 35) return false;
    for (char c : tag) {
        bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!letterOrDigit && c != '-') return false;
    }
    return true;
}

void appendDocumentStart(std::string& out, std::string_view language) {
    out += "<!DOCTYPE html>\n<html";
    if (isLanguageTag(language)) {
        out += " lang=\"";
        out += language;
        out += '"';
    }
    out += ">\n<head>\n<meta charset=\"utf-8\">\n";
}

constexpr std::string_view PageEnd = "</body>\n</html>";

void appendKeywords(std::string& out, std::string_view keywords) {
    if (keywords.empty()) return;
    out += "\n<meta name=\"keywords\" content=\"";
    appendEscapedText(out, keywords);
    out += "\">\n";
}

void appendLinkRules(std::string& out, const PageOptions& options) {
    const std::string active = platform::hexColor(options.activeLinkColor);
    out += "A:link {text-decoration: none; color: #" + platform::hexColor(options.linkColor) + "}\n";
    out += "A:visited {text-decoration: none; color: #" + platform::hexColor(options.visitedLinkColor) + "}\n";
    out += "A:active {text-decoration: #" + active + "}\n";
    out += "A:hover {text-decoration: underline; color: #" + active + "}\n";
}

void appendBodyStart(std::string& out, platform::Rgb background) {
    out += "-->\n</style>\n</head>\n<body vlink=\"#FFFFFF\" link=\"#FFFFFF\" bgcolor=\"#" +
           platform::hexColor(background, platform::HexDigits::Lower) + "\">\n";
}

}  // namespace

void appendPageHead(std::string& out, std::string_view title, const PageOptions& options,
                    const FontClassTable& classes) {
    appendDocumentStart(out, options.language);
    out += "<title>";
    appendEscapedText(out, title);
    out += "</title>\n";
    appendKeywords(out, options.keywords);
    out += ErrorSilencer;
    if (options.usePdfFonts)
        out +=
            std::string("<link rel=\"stylesheet\" type=\"text/css\" href=\"") + FontFolder + FontStylesheet + "\">\n";
    out += StyleStart;
    classes.appendRules(out, options.usePdfFonts);
    // The positioned blocks take no line height of their own: only their
    // spans' sizes place the text, as they did before the doctype.
    out += "body>div{font-size:0}\n";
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

void appendTextFit(std::string& out) {
    appendScript(out, "<script language=\"javascript\">\n", resources::pageTextFitJs());
}

void appendPageEnd(std::string& out) { out += PageEnd; }

}  // namespace folivex::html
