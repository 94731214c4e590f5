// The page numbers of a document's page objects, for destinations that
// name their page by its object (links and outline items). The PDF library
// searches its whole page list for each such destination; this reads the
// list once, the first time a number is asked for, and answers every later
// question by lookup. One index serves all readings of one file, from any
// thread.
#pragma once

#include <poppler/Object.h>

#include <cstdint>
#include <mutex>
#include <unordered_map>

class Catalog;
class LinkDest;

namespace folivex::engine {

class PageNumbers {
public:
    // The number of the first page whose object is `page`, 0 when no page
    // has it. `catalog` is the document's page tree (any reading of the
    // file); only the first call reads it.
    int32_t numberOf(Ref page, Catalog& catalog);
    // A destination's page: the page its object names, or its page number
    // as the destination gives it.
    int32_t pageOf(const LinkDest& destination, Catalog& catalog);

private:
    std::once_flag read_;
    std::unordered_map<Ref, int32_t> numbers_;
};

}  // namespace folivex::engine
