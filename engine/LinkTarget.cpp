/*
 * Builds the dump line from the target's kind, so page 7 gives "actionGoTo:7" and an unresolved
 * destination an empty string.
 */
#include "engine/LinkTarget.h"

namespace folivex::engine {

std::string linkTargetText(const LinkTarget& target) {
    switch (target.kind) {
    case LinkKind::Page: return "actionGoTo:" + std::to_string(target.page);
    case LinkKind::Unresolved: return {};
    case LinkKind::Uri: return "actionURI:" + target.text;
    case LinkKind::File: return (target.launch ? "actionLaunch:" : "actionGoToR:") + target.text;
    case LinkKind::NamedFile: return target.text;
    }
    // Reached only by a value outside the enumerators.
    return {};
}

}  // namespace folivex::engine
