// The page objects of a document in page order, read from its page tree
// without making the library's pages. The library makes a page (its
// attributes, its resources looked up) for every page it passes on the way
// to a page number: for a 900-page manual, five times the cost of reading
// the tree itself.
#pragma once

#include <poppler/Object.h>

#include <cstdint>
#include <optional>
#include <vector>

class XRef;

namespace folivex::engine {

// Only a tree the library would read the same way is read here. A kid that
// is not an object reference or not a dictionary, a kid that is one of its
// own ancestors, a node without a Kids array, a page the library would
// refuse (contents or annotations of the wrong kind), or a number of pages
// other than `pageCount` gives none: the caller then asks the library.
std::optional<std::vector<Ref>> readPageObjects(XRef& xref, int32_t pageCount);

}  // namespace folivex::engine
