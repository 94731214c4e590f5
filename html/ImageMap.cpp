/*
 * Writes a page's background image as an absolutely positioned div, with a client-side image map
 * when the page has links. Each link target passes through linkHref, which turns page jumps into
 * page file names, strips the prefix from URIs and refuses script schemes; appendArea writes an
 * area only for what is left. The refusal rests on browserScheme, which reads the address the way
 * a browser would.
 */
#include "html/ImageMap.h"

#include "html/HtmlEscape.h"
#include "html/PagePaths.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace folivex::html {

namespace {

constexpr std::string_view GoToPrefix = "actionGoTo:";
constexpr std::string_view UriPrefix = "actionURI:";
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
        if (c == '\t' || c == '\n' || c == '\r') continue;
        if (c == ':') return scheme;
        c = lowerAscii(c);
        // A character no scheme can hold, met before the colon, means a relative address: docs/a:b
        // has no scheme.
        if (!isSchemeCharacter(c)) return {};
        scheme += c;
    }
    return {};
}

// The search goes on behind each removed prefix, so a prefix formed only by joining the remaining
// pieces is kept.
std::string withoutEvery(std::string_view text, std::string_view prefix) {
    std::string out;
    size_t from = 0;
    for (size_t at = text.find(prefix); at != std::string_view::npos; at = text.find(prefix, from)) {
        out.append(text.substr(from, at - from));
        from = at + prefix.size();
    }
    out.append(text.substr(from));
    return out;
}

// The leading decimal digits as a number (0 when there are none), capped so
// that a long digit string cannot overflow.
int64_t leadingNumber(std::string_view text) {
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        // Capped at every digit, so the product stays near ten thousand million at most, far
        // inside 64 bits.
        value = std::min<int64_t>(value * 10 + (c - '0'), 1'000'000'000);
    }
    return value;
}

std::string pageFileHref(std::string_view target, std::string_view pagePath, int firstPage) {
    // Files are numbered from the first converted page: with firstPage 10, "actionGoTo:12" gives
    // 12 - 10 + 1 = 3 and the name pg_0003 plus the extension of pagePath. Page 5 would give -4
    // and becomes pg_0000.
    int64_t page = leadingNumber(withoutEvery(target, GoToPrefix));
    // A page before the converted range has no file; 0 marks it, as in the bookmark tree.
    int64_t fileNumber = std::max<int64_t>(page - firstPage + 1, 0);
    char name[48];
    std::snprintf(name, sizeof name, "pg_%04lld", static_cast<long long>(fileNumber));
    return std::string(name) + std::string(fileExtension(pagePath));
}

void appendArea(std::string& out, const engine::LinkSpot& link, const BackgroundImage& image) {
    std::optional<std::string> href = linkHref(link.target, image.pagePath, image.firstPage);
    // Tested before anything is appended, so a refused link leaves no half-written tag.
    if (!href) return;
    out += "<area href=\"";
    appendEscapedText(out, *href);
    char coords[128];
    // The format starts with the quote that closes href.
    std::snprintf(coords, sizeof coords, "\" shape=\"rect\" coords=\"%d,%lld,%d,%lld\">\n", int(link.left),
                  static_cast<long long>(image.top + link.top), int(link.right),
                  static_cast<long long>(image.top + link.bottom));
    out += coords;
}

void appendDivStart(std::string& out, int64_t top) {
    char div[64];
    std::snprintf(div, sizeof div, "<div style=\"position:absolute;top:%lld;left:0\">", static_cast<long long>(top));
    out += div;
}

// Leaves the img tag open, because the caller ends it either directly or with a usemap attribute.
void appendImg(std::string& out, const BackgroundImage& image) {
    char size[64];
    std::snprintf(size, sizeof size, "<img width=\"%d\" height=\"%d\" src=\"", int(image.width), int(image.height));
    out += size;
    appendEscapedText(out, fileName(image.imageFile));
    out += '"';
}

}  // namespace

bool isScriptUri(std::string_view uri) {
    std::string scheme = browserScheme(uri);
    // The whole scheme is compared, so "data:" matches but "database:" does not.
    for (std::string_view script : ScriptSchemes)
        if (scheme == script) return true;
    return false;
}

std::optional<std::string> linkHref(std::string_view target, std::string_view pagePath, int firstPage) {
    std::string href;
    if (target.starts_with(GoToPrefix))
        href = pageFileHref(target, pagePath, firstPage);
    else if (target.starts_with(UriPrefix))
        href = std::string(target.substr(UriPrefix.size()));
    else
        href = std::string(target);
    // Tested on the finished address: before the prefix is cut, "actionURI:javascript:" would show
    // actionuri as its scheme. Page file names always pass, as the underscore in pg_ ends the
    // search for a scheme.
    if (isScriptUri(href)) return std::nullopt;
    return href;
}

void appendBackgroundImage(std::string& out, const BackgroundImage& image) {
    appendDivStart(out, image.top);
    // Without links neither a map nor a usemap attribute is written.
    if (!image.links || image.links->empty()) {
        appendImg(out, image);
        out += "></div>\n";
        return;
    }
    out += "<map name=\"FPMap0\">\n";
    for (const engine::LinkSpot& link : *image.links) appendArea(out, link, image);
    out += "</map>\n";
    appendImg(out, image);
    // Has to name the same map as the tag above, or the areas have no effect on the image.
    out += " usemap=\"#FPMap0\"></div>\n";
}

}  // namespace folivex::html
