/*
 * Switches on the action's kind, casts the action to the matching library class and builds a
 * LinkTarget from it. Go-to actions end in a page number, taken from an explicit destination or
 * found by name through the page index. Remote go-to, launch and URI actions only carry text over,
 * and nothing is kept between calls.
 */
#include "engine/LinkActionTarget.h"

#include "engine/DestinationPages.h"

#include <poppler/Link.h>

// The library does not export the run-time type information of every link
// action class, so the sanitizer's dynamic type check cannot look at them;
// the kind has been checked before each cast.
#define FOLIVEX_NO_DYNAMIC_TYPE_CHECK __attribute__((no_sanitize("vptr")))

namespace folivex::engine {

namespace {

// A page number in the destination is passed on unchecked; only a page reference needs both the
// document and the index, and gives 0 without them.
int32_t destinationPage(const LinkDest& dest, PDFDoc* document, DestinationPages* pages) {
    if (!dest.isPageRef()) return dest.getPageNum();
    return document != nullptr && pages != nullptr ? pages->numberOf(dest.getPageRef(), *document) : 0;
}

LinkTarget pageTarget(int32_t page) { return {LinkKind::Page, page, {}, false}; }

FOLIVEX_NO_DYNAMIC_TYPE_CHECK LinkTarget goToTarget(const LinkGoTo& action, PDFDoc* document, DestinationPages* pages) {
    // An explicit destination wins over a name. One that is not ok falls through to the name
    // lookup, and with no name either the link ends as Unresolved.
    if (const LinkDest* dest = action.getDest(); dest != nullptr && dest->isOk()) {
        return pageTarget(destinationPage(*dest, document, pages));
    }
    const GooString* name = action.getNamedDest();
    std::optional<int32_t> page;
    if (name != nullptr && document != nullptr && pages != nullptr) page = pages->pageOfName(*name, *document);
    // A name also ends here when the document or the index is null: Unresolved, not page 0.
    if (!page) return {LinkKind::Unresolved, 0, {}, false};
    return pageTarget(*page);
}

FOLIVEX_NO_DYNAMIC_TYPE_CHECK std::optional<LinkTarget> goToRemoteTarget(const LinkGoToR& action) {
    const GooString* file = action.getFileName();
    if (file == nullptr) return std::nullopt;
    // An action with both an explicit destination and a name counts as File; the place inside the
    // other file is not kept in either case.
    bool named = action.getDest() == nullptr && action.getNamedDest() != nullptr;
    return LinkTarget{named ? LinkKind::NamedFile : LinkKind::File, 0, file->toStr(), false};
}

FOLIVEX_NO_DYNAMIC_TYPE_CHECK std::optional<LinkTarget> launchTarget(const LinkLaunch& action) {
    const GooString* file = action.getFileName();
    if (file == nullptr) return std::nullopt;
    return LinkTarget{LinkKind::File, 0, file->toStr(), true};
}

}  // namespace

FOLIVEX_NO_DYNAMIC_TYPE_CHECK std::optional<LinkTarget> linkTargetOf(const LinkAction* action, PDFDoc* document,
                                                                     DestinationPages* pages) {
    if (action == nullptr) return std::nullopt;
    switch (action->getKind()) {
    case actionGoTo: return goToTarget(static_cast<const LinkGoTo&>(*action), document, pages);
    case actionGoToR: return goToRemoteTarget(static_cast<const LinkGoToR&>(*action));
    case actionLaunch: return launchTarget(static_cast<const LinkLaunch&>(*action));
    case actionURI: return LinkTarget{LinkKind::Uri, 0, static_cast<const LinkURI&>(*action).getURI(), false};
    default: return std::nullopt;
    }
}

}  // namespace folivex::engine
