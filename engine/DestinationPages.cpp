#include "engine/DestinationPages.h"

#include "engine/PageObjects.h"

#include <poppler/Catalog.h>
#include <poppler/Link.h>
#include <poppler/PDFDoc.h>
#include <poppler/goo/GooString.h>

namespace folivex::engine {

namespace {

std::vector<Ref> pageObjectsFromLibrary(Catalog& catalog, int32_t count) {
    std::vector<Ref> pages;
    for (int32_t number = 1; number <= count; ++number) {
        const Ref* ref = catalog.getPageRef(number);
        pages.push_back(ref != nullptr ? *ref : Ref::INVALID());
    }
    return pages;
}

}  // namespace

int32_t DestinationPages::numberOf(Ref page, PDFDoc& document) {
    std::call_once(pagesRead_, [&] {
        Catalog& catalog = *document.getCatalog();
        int32_t count = catalog.getNumPages();
        std::optional<std::vector<Ref>> pages = readPageObjects(*document.getXRef(), count);
        if (!pages) pages = pageObjectsFromLibrary(catalog, count);
        numbers_.reserve(pages->size());
        // The first page with an object wins, as in the library's own search.
        for (size_t index = 0; index < pages->size(); ++index)
            if ((*pages)[index] != Ref::INVALID()) numbers_.try_emplace((*pages)[index], int32_t(index + 1));
    });
    auto found = numbers_.find(page);
    return found == numbers_.end() ? 0 : found->second;
}

int32_t DestinationPages::pageOf(const LinkDest& destination, PDFDoc& document) {
    return destination.isPageRef() ? numberOf(destination.getPageRef(), document) : destination.getPageNum();
}

// Two threads asking for a new name at once both look it up, with the same
// result; the lock is not held while the library reads.
std::optional<int32_t> DestinationPages::pageOfName(const GooString& name, PDFDoc& document) {
    {
        std::lock_guard<std::mutex> lock(namesMutex_);
        if (auto known = names_.find(name.toStr()); known != names_.end()) return known->second;
    }
    std::optional<int32_t> page;
    if (std::unique_ptr<LinkDest> destination = document.getCatalog()->findDest(&name);
        destination && destination->isOk())
        page = pageOf(*destination, document);
    std::lock_guard<std::mutex> lock(namesMutex_);
    names_.try_emplace(name.toStr(), page);
    return page;
}

}  // namespace folivex::engine
