// A document's outline (its bookmarks) as data, which the bookmark page is
// written from, and the one-line text form of each item that
// `folivex-convert --inspect FILE --outline` prints.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class PDFDoc;

namespace folivex::engine {

class DestinationPages;

// Where an outline item leads. Coordinates and zoom in PDF user units as
// the library reads them, each cut to an integer.
struct OutlineDestination {
    int32_t page = 0;  // 1-based; 0 for a page object outside the page tree
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    int32_t zoom = 0;
    bool changeLeft = false;
    bool changeTop = false;
    bool changeZoom = false;
};

struct OutlineEntry {
    int32_t level = 0;                              // 0 for a top-level item
    std::optional<std::string> title;               // whole, one line of UTF-8; none when /Title is not a string
    std::optional<OutlineDestination> destination;  // none when it has no usable one
    // The web address the item opens instead, when it has no destination
    // and its action is a URI action.
    std::optional<std::string> uri;
};

// The items in document order: an item, then its children, then its next
// sibling. Empty unless the catalog's /Outlines has a positive /Count. A
// malformed outline whose /Next chain or nesting loops back ends there;
// nesting deeper than 255 levels is left out. Pages named by their object
// are looked up in `destinationPages` (an index of its own when none is given).
std::vector<OutlineEntry> readOutline(PDFDoc* document, DestinationPages* destinationPages = nullptr);

// One TAB per level and the title (both only with a title), then, with a
// destination, "<>," and its page, left, top, right, bottom, zoom and the
// three change flags as decimal numbers separated by commas; then "\n".
// The title is written so that it cannot be taken for the line's other
// parts: a backslash as "\\", TAB, line feed and carriage return as "\t",
// "\n" and "\r", every other control character and the "<" of a "<>," in
// it as "\x" and two hexadecimal digits ("\x3c" for that "<").
std::string outlineLine(const OutlineEntry& entry);

}  // namespace folivex::engine
