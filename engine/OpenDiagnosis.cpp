/*
 * Finds the reason by opening the file again in a local PDFDoc, which is gone on return, and
 * translating the library's state into an OpenFailure.
 */
#include "engine/OpenDiagnosis.h"

#include <poppler/ErrorCodes.h>
#include <poppler/GlobalParams.h>
#include <poppler/PDFDoc.h>
#include <poppler/goo/GooString.h>

#include <memory>
#include <optional>

namespace folivex::engine {

namespace {

std::optional<GooString> passwordOrNone(const std::string& password) {
    // An empty password is passed on as absent, not as a zero-length one.
    if (password.empty()) return std::nullopt;
    return GooString(password);
}

}  // namespace

OpenFailure diagnoseOpenFailure(const std::string& path, const std::string& ownerPassword,
                                const std::string& userPassword) {
    if (!globalParams) return OpenFailure::CannotReadFile;  // no process state: nothing opens
    PDFDoc document(std::make_unique<GooString>(path), passwordOrNone(ownerPassword), passwordOrNone(userPassword));
    // The error code is consulted only when opening failed; a document that opens can still be
    // useless for lack of pages.
    if (document.isOk()) return document.getNumPages() < 1 ? OpenFailure::NoPages : OpenFailure::None;
    switch (document.getErrorCode()) {
    case errOpenFile: return OpenFailure::CannotReadFile;
    case errEncrypted: return OpenFailure::NeedsPassword;
    // Any other error code lands here, so Damaged is also the catch-all.
    default: return OpenFailure::Damaged;
    }
}

}  // namespace folivex::engine
