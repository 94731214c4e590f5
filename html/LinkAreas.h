// The page's link areas as transparent links laid over its text, so that
// every point of an area follows the link, text included; text outside the
// areas stays selectable.
#pragma once

#include "engine/PageContent.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace folivex::html {

// True when following the URI would run script in the browser (javascript:,
// vbscript:, data:), however its scheme is cased or padded.
bool isScriptUri(std::string_view uri);

struct LinkHref {
    std::string href;  // not yet escaped
    // Leaves the document: opened in the whole window, not in its frame.
    bool external = false;

    friend bool operator==(const LinkHref&, const LinkHref&) = default;
};

// How a link to another page of the range is written: to that page's file,
// or, when all pages are in one document, to the anchor at its top.
enum class PageLinkForm { PageFile, Anchor };

// Where a link target leads from the page file at pagePath, or nothing when
// the link must not be written: a page before the converted range or not
// in the page tree, a destination that does not exist, a script address.
// A page link names the page file of that page counted from firstPage, with
// pagePath's extension (or "#" and the file's stem, as an anchor).
std::optional<LinkHref> linkHref(const engine::LinkTarget& target, std::string_view pagePath, int firstPage,
                                 PageLinkForm form = PageLinkForm::PageFile);

struct LinkLayer {
    const engine::LinkList* links = nullptr;
    int32_t pageWidth = 0;
    int32_t pageHeight = 0;
    std::string_view pagePath;
    int firstPage = 1;
    int64_t top = 0;  // of the page inside the single document
    PageLinkForm form = PageLinkForm::PageFile;
};

// One positioned link per area, cut to the page; areas that lie wholly
// outside the page, or lead nowhere, are left out.
void appendLinkLayer(std::string& out, const LinkLayer& layer);

// The anchor at the top of a page of the single document (see
// PageLinkForm::Anchor): the page counted from firstPage.
void appendPageAnchor(std::string& out, int32_t page, int firstPage, int64_t top);

}  // namespace folivex::html
