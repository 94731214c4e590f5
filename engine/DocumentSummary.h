// The facts about a PDF that the desktop program's summary box shows: its
// header version, page count, first page size and permissions. Read without
// a password and without interpreting any page content.
#pragma once

#include "platform/Result.h"

#include <string>

namespace folivex::engine {

struct DocumentPermissions {
    bool print = true;
    bool change = true;
    bool copy = true;
    bool addNotes = true;
};

struct DocumentSummary {
    double headerVersion = 0;  // the number after "%PDF-", 0 when missing
    int pageCount = 0;
    double firstPageWidth = 0;   // crop box of page 1 in points, rotation not applied
    double firstPageHeight = 0;
    // Asked with the owner password not taken into account; a document
    // without encryption allows everything.
    DocumentPermissions permissions;
};

// Opens `fileName` (bytes as the file system holds them) with no owner or
// user password. Fails for a missing or unreadable file, a file that is not
// a PDF or too damaged to open, one that needs a user password, and one
// without pages. The process must hold a platform::ProcessState. Safe to
// call while a conversion runs: it uses a document of its own.
platform::Result<DocumentSummary> readDocumentSummary(const std::string& fileName);

}  // namespace folivex::engine
