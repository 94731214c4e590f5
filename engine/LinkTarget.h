// The target text of a link area: what the page writer turns into an
// image-map link.
#pragma once

#include <optional>
#include <string>

class Catalog;
class LinkAction;

namespace folivex::engine {

// "actionGoTo:<page>" (page 0 when the destination's page object is not in
// the page tree; empty text when a named destination does not exist),
// "actionGoToR:<file>" (or the file name alone for a named destination),
// "actionLaunch:<file>", "actionURI:<uri>". None for a missing action, a
// named action, any other kind of action, and for a launch or remote go-to
// action without a file name.
std::optional<std::string> linkTargetText(const LinkAction* action, Catalog* catalog);

}  // namespace folivex::engine
