/*
 * Fills a map from page object to page number on the first question; call_once makes other threads
 * wait until it is filled, and as nothing writes to it afterwards, the lookups need no lock.
 */
#include "engine/PageNumbers.h"

#include <poppler/Catalog.h>
#include <poppler/Link.h>

namespace folivex::engine {

int32_t PageNumbers::numberOf(Ref page, Catalog& catalog) {
    std::call_once(read_, [&] {
        int32_t count = catalog.getNumPages();
        numbers_.reserve(size_t(count > 0 ? count : 0));
        // The first page with an object wins, as in the library's own search.
        for (int32_t number = 1; number <= count; ++number)
            if (const Ref* ref = catalog.getPageRef(number)) numbers_.try_emplace(*ref, number);
    });
    auto found = numbers_.find(page);
    // Numbering starts at 1, so 0 is free to mean not found.
    return found == numbers_.end() ? 0 : found->second;
}

int32_t PageNumbers::pageOf(const LinkDest& destination, Catalog& catalog) {
    return destination.isPageRef() ? numberOf(destination.getPageRef(), catalog) : destination.getPageNum();
}

}  // namespace folivex::engine
