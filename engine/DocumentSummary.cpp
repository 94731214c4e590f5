/*
 * Opens the file through the PDF library, turns an unsuccessful opening into a failure with a
 * message, and copies a few facts out of the open document. The document lives only as long as the
 * call, while the returned summary holds plain values. The header version comes from a separate
 * reading by file name, made once the library has accepted the file.
 */
#include "engine/DocumentSummary.h"

#include "engine/HeaderVersion.h"

#include <poppler/ErrorCodes.h>
#include <poppler/GlobalParams.h>
#include <poppler/PDFDoc.h>
#include <poppler/Page.h>
#include <poppler/goo/GooString.h>

#include <memory>

namespace folivex::engine {

namespace {

platform::Failure openFailure(const PDFDoc& document, const std::string& fileName) {
    using platform::FailureKind;
    switch (document.getErrorCode()) {
    case errOpenFile:
        return platform::fail(FailureKind::CannotRead, "Cannot read " + fileName);
    case errEncrypted:
        return platform::fail(FailureKind::NeedsPassword, fileName + " needs a password");
    // Any other error code, such as one for a damaged file, ends here as NotPdf.
    default:
        return platform::fail(FailureKind::NotPdf, fileName + " is not a readable PDF file");
    }
}

DocumentPermissions permissionsOf(PDFDoc& document) {
    constexpr bool ignoreOwnerPassword = true;
    return DocumentPermissions{document.okToPrint(ignoreOwnerPassword), document.okToChange(ignoreOwnerPassword),
                               document.okToCopy(ignoreOwnerPassword), document.okToAddNotes(ignoreOwnerPassword)};
}

}  // namespace

platform::Result<DocumentSummary> readDocumentSummary(const std::string& fileName) {
    using platform::FailureKind;
    if (fileName.empty()) return platform::fail(FailureKind::CannotRead, "No file name given");
    // The library's global parameters must exist before a PDFDoc is built, so this check comes
    // first.
    if (!globalParams) return platform::fail(FailureKind::BadInput, "The PDF library is not set up");

    PDFDoc document(std::make_unique<GooString>(fileName));
    if (!document.isOk()) return openFailure(document, fileName);
    int pageCount = document.getNumPages();
    // Page 1 is requested only when the count is positive; a zero count and a null page both end
    // as NoPages.
    Page* firstPage = pageCount > 0 ? document.getPage(1) : nullptr;
    if (firstPage == nullptr) return platform::fail(FailureKind::NoPages, fileName + " has no pages");

    DocumentSummary summary;
    summary.headerVersion = readHeaderVersion(fileName);
    summary.pageCount = pageCount;
    summary.firstPageWidth = firstPage->getCropWidth();
    summary.firstPageHeight = firstPage->getCropHeight();
    summary.permissions = permissionsOf(document);
    return summary;
}

}  // namespace folivex::engine
