// Where a link area leads, as the engine reads it from the link's action.
#pragma once

#include <cstdint>
#include <string>

namespace folivex::engine {

enum class LinkKind {
    Page,        // a page of this document: `page`
    Uri,         // a web address: `text`
    File,        // another file (remote go-to or launch): `text`, its name
    NamedFile,   // a named destination in another file: `text`, the file's name
    Unresolved,  // a named destination this document does not have
};

struct LinkTarget {
    LinkKind kind = LinkKind::Page;
    // Page: the 1-based page number; 0 when the destination's page is not
    // in the page tree.
    int32_t page = 0;
    std::string text;
    // File: true for a launch action, false for a remote go-to.
    bool launch = false;

    friend bool operator==(const LinkTarget&, const LinkTarget&) = default;
};

// The target as one line of text, as the document dump prints it:
// "actionGoTo:<page>" (empty for a named destination that does not exist),
// "actionGoToR:<file>", the file name alone for a named destination in
// another file, "actionLaunch:<file>", "actionURI:<uri>".
std::string linkTargetText(const LinkTarget& target);

}  // namespace folivex::engine
