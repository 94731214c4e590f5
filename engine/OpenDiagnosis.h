// Why a PDF could not be opened. openDocument only answers none; this tells
// the person converting which of the usual reasons it was.
#pragma once

#include <string>

namespace folivex::engine {

enum class OpenFailure {
    None,            // the document opens
    CannotReadFile,  // missing, unreadable, not a regular file
    Damaged,         // not a PDF, or damaged beyond repair
    NeedsPassword,   // encrypted, and the passwords given do not open it
    NoPages,         // opens, but its page tree yields no page
};

// Opens the document once more with the same passwords to learn the reason.
// Call it only while no document is open, with the process state in place.
OpenFailure diagnoseOpenFailure(const std::string& path, const std::string& ownerPassword,
                                const std::string& userPassword);

}  // namespace folivex::engine
