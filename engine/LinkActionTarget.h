// Reads a link area's target from the PDF library's link action.
#pragma once

#include "engine/LinkTarget.h"

#include <optional>

class LinkAction;
class PDFDoc;

namespace folivex::engine {

class DestinationPages;

// The target of a link action. None for a missing action, a named action,
// any other kind of action, and for a launch or remote go-to action without
// a file name. Named destinations are looked up in `document`'s catalog, the
// pages of destinations given by page object in `pages` (without either,
// such a destination leads to page 0).
std::optional<LinkTarget> linkTargetOf(const LinkAction* action, PDFDoc* document, DestinationPages* pages);

}  // namespace folivex::engine
