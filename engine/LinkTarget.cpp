#include "engine/LinkTarget.h"

#include <poppler/Catalog.h>
#include <poppler/Link.h>

// The library does not export the run-time type information of every link
// action class, so the sanitizer's dynamic type check cannot look at them;
// the kind has been checked before each cast.
#define FOLIVEX_NO_DYNAMIC_TYPE_CHECK __attribute__((no_sanitize("vptr")))

namespace folivex::engine {

namespace {

int32_t destinationPage(const LinkDest& dest, Catalog* catalog) {
    if (dest.isPageRef()) return catalog != nullptr ? catalog->findPage(dest.getPageRef()) : 0;
    return dest.getPageNum();
}

FOLIVEX_NO_DYNAMIC_TYPE_CHECK std::string goToTarget(const LinkGoTo& action, Catalog* catalog) {
    if (const LinkDest* dest = action.getDest(); dest != nullptr && dest->isOk()) {
        return "actionGoTo:" + std::to_string(destinationPage(*dest, catalog));
    }
    const GooString* name = action.getNamedDest();
    if (name == nullptr || catalog == nullptr) return {};
    std::unique_ptr<LinkDest> found = catalog->findDest(name);
    if (!found || !found->isOk()) return {};
    return "actionGoTo:" + std::to_string(destinationPage(*found, catalog));
}

FOLIVEX_NO_DYNAMIC_TYPE_CHECK std::optional<std::string> goToRemoteTarget(const LinkGoToR& action) {
    const GooString* file = action.getFileName();
    if (file == nullptr) return std::nullopt;
    if (action.getDest() == nullptr && action.getNamedDest() != nullptr) return file->toStr();
    return "actionGoToR:" + file->toStr();
}

FOLIVEX_NO_DYNAMIC_TYPE_CHECK std::optional<std::string> launchTarget(const LinkLaunch& action) {
    const GooString* file = action.getFileName();
    if (file == nullptr) return std::nullopt;
    return "actionLaunch:" + file->toStr();
}

}  // namespace

FOLIVEX_NO_DYNAMIC_TYPE_CHECK std::optional<std::string> linkTargetText(const LinkAction* action,
                                                                    Catalog* catalog) {
    if (action == nullptr) return std::nullopt;
    switch (action->getKind()) {
    case actionGoTo:
        return goToTarget(static_cast<const LinkGoTo&>(*action), catalog);
    case actionGoToR:
        return goToRemoteTarget(static_cast<const LinkGoToR&>(*action));
    case actionLaunch:
        return launchTarget(static_cast<const LinkLaunch&>(*action));
    case actionURI:
        return "actionURI:" + static_cast<const LinkURI&>(*action).getURI();
    default:
        return std::nullopt;
    }
}

}  // namespace folivex::engine
