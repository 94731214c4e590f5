#include "engine/DestinationPages.h"

#include <poppler/Catalog.h>
#include <poppler/Link.h>
#include <poppler/goo/GooString.h>

namespace folivex::engine {

int32_t DestinationPages::numberOf(Ref page, Catalog& catalog) {
    std::call_once(pagesRead_, [&] {
        int32_t count = catalog.getNumPages();
        numbers_.reserve(size_t(count > 0 ? count : 0));
        // The first page with an object wins, as in the library's own search.
        for (int32_t number = 1; number <= count; ++number)
            if (const Ref* ref = catalog.getPageRef(number)) numbers_.try_emplace(*ref, number);
    });
    auto found = numbers_.find(page);
    return found == numbers_.end() ? 0 : found->second;
}

int32_t DestinationPages::pageOf(const LinkDest& destination, Catalog& catalog) {
    return destination.isPageRef() ? numberOf(destination.getPageRef(), catalog) : destination.getPageNum();
}

// Two threads asking for a new name at once both look it up, with the same
// result; the lock is not held while the library reads.
std::optional<int32_t> DestinationPages::pageOfName(const GooString& name, Catalog& catalog) {
    {
        std::lock_guard<std::mutex> lock(namesMutex_);
        if (auto known = names_.find(name.toStr()); known != names_.end()) return known->second;
    }
    std::optional<int32_t> page;
    if (std::unique_ptr<LinkDest> destination = catalog.findDest(&name); destination && destination->isOk())
        page = pageOf(*destination, catalog);
    std::lock_guard<std::mutex> lock(namesMutex_);
    names_.try_emplace(name.toStr(), page);
    return page;
}

}  // namespace folivex::engine
