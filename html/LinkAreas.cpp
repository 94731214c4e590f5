/*
 * Turns link spots into empty, absolutely positioned anchor elements appended to an HTML string.
 * Each spot's rectangle is cut to the page first, then its target becomes an href that is checked
 * for a script scheme and escaped only on output; a spot that fails a step adds nothing. Page
 * links and the anchors they point to take their names from the same stem function, so both need
 * the same firstPage to meet.
 */
#include "html/LinkAreas.h"

#include "html/HtmlEscape.h"
#include "html/PagePaths.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace folivex::html {

namespace {

// Kept in lower case because browserScheme lowers what it reads and the comparison is exact.
constexpr std::array<std::string_view, 3> ScriptSchemes = {"javascript", "vbscript", "data"};

bool isSchemeCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// The scheme as a browser reads it: leading controls and spaces dropped, tabs
// and line breaks ignored anywhere; empty when there is no scheme.
std::string browserScheme(std::string_view uri) {
    size_t i = 0;
    while (i < uri.size() && static_cast<unsigned char>(uri[i]) <= 0x20) ++i;
    std::string scheme;
    for (; i < uri.size(); ++i) {
        char c = uri[i];
        // Skipping these makes a space, "Java", a line break and "Script:x" read as "javascript".
        if (c == '\t' || c == '\n' || c == '\r') continue;
        if (c == ':') return scheme;
        c = lowerAscii(c);
        // A slash, "#" or "_" before the first colon rules out a scheme, so "pg_0003.html" stops
        // here and comes back empty.
        if (!isSchemeCharacter(c)) return {};
        scheme += c;
    }
    return {};
}

// The stem of the page's file, counted from firstPage; none before it.
std::optional<std::string> pageStem(int32_t page, int firstPage) {
    // With firstPage 5, page 7 gives 3 and so "pg_0003", while page 4 gives 0 and no stem. The
    // 64-bit subtraction cannot overflow for extreme page numbers.
    int64_t fileNumber = int64_t(page) - firstPage + 1;
    if (page < 1 || fileNumber < 1) return std::nullopt;
    char name[48];
    std::snprintf(name, sizeof name, "pg_%04lld", static_cast<long long>(fileNumber));
    return std::string(name);
}

std::optional<LinkHref> hrefOf(const engine::LinkTarget& target, std::string_view pagePath, int firstPage,
                               PageLinkForm form) {
    switch (target.kind) {
    case engine::LinkKind::Page:
        if (std::optional<std::string> stem = pageStem(target.page, firstPage)) {
            if (form == PageLinkForm::Anchor) return LinkHref{"#" + *stem, false};
            return LinkHref{*stem + std::string(fileExtension(pagePath)), false};
        }
        return std::nullopt;
    case engine::LinkKind::Unresolved: return std::nullopt;
    case engine::LinkKind::Uri:
    case engine::LinkKind::File:
    case engine::LinkKind::NamedFile:
        if (target.text.empty()) return std::nullopt;
        return LinkHref{target.text, true};
    }
    return std::nullopt;
}

struct Box {
    int64_t left, top, right, bottom;
};

// The area cut to the page; empty when nothing of it is on the page.
std::optional<Box> onPage(const engine::LinkSpot& link, const LinkLayer& layer) {
    // On a page 600 wide, edges -10 and 50 become 0 and 50; an area from 610 to 650 becomes 610 to
    // 600 and is dropped below.
    Box box{std::max<int64_t>(link.left, 0), std::max<int64_t>(link.top, 0),
            std::min<int64_t>(link.right, layer.pageWidth), std::min<int64_t>(link.bottom, layer.pageHeight)};
    if (box.right <= box.left || box.bottom <= box.top) return std::nullopt;
    return box;
}

void appendLink(std::string& out, const engine::LinkSpot& link, const LinkLayer& layer) {
    std::optional<Box> box = onPage(link, layer);
    if (!box) return;
    std::optional<LinkHref> href = linkHref(link.target, layer.pagePath, layer.firstPage, layer.form);
    if (!href) return;
    out += "<a href=\"";
    appendEscapedText(out, href->href);
    out += '"';
    if (href->external) out += " target=\"_top\"";
    char style[160];
    // The fixed text is 66 characters and the four numbers take at most 20 each, so 146 plus the
    // terminator fit the buffer. layer.top is added only after the cut, which works in the page's
    // own coordinates.
    std::snprintf(style, sizeof style,
                  " style=\"position:absolute;left:%lldpx;top:%lldpx;width:%lldpx;height:%lldpx\"></a>\n",
                  static_cast<long long>(box->left), static_cast<long long>(layer.top + box->top),
                  static_cast<long long>(box->right - box->left), static_cast<long long>(box->bottom - box->top));
    out += style;
}

}  // namespace

bool isScriptUri(std::string_view uri) {
    std::string scheme = browserScheme(uri);
    for (std::string_view script : ScriptSchemes)
        if (scheme == script) return true;
    return false;
}

std::optional<LinkHref> linkHref(const engine::LinkTarget& target, std::string_view pagePath, int firstPage,
                                 PageLinkForm form) {
    std::optional<LinkHref> href = hrefOf(target, pagePath, firstPage, form);
    if (href && isScriptUri(href->href)) return std::nullopt;
    return href;
}

void appendLinkLayer(std::string& out, const LinkLayer& layer) {
    if (!layer.links) return;
    for (const engine::LinkSpot& link : *layer.links) appendLink(out, link, layer);
}

void appendPageAnchor(std::string& out, int32_t page, int firstPage, int64_t top) {
    std::optional<std::string> stem = pageStem(page, firstPage);
    if (!stem) return;
    out += "<div id=\"" + *stem + "\" style=\"position:absolute;left:0;top:" + std::to_string(top) + "px\"></div>\n";
}

}  // namespace folivex::html
