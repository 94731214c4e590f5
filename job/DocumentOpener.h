// Opening one PDF of a run: with the run's passwords, then with passwords
// the person gives when the document asks for one. Tells why it failed.
#pragma once

#include "engine/Engine.h"
#include "job/ConvertOptions.h"
#include "job/Reporter.h"

#include <memory>
#include <string>

namespace folivex::job {

struct DocumentCloser {
    void operator()(engine::PdfDocHandle* handle) const { engine::closeDocument(handle); }
};
using OpenDocument = std::unique_ptr<engine::PdfDocHandle, DocumentCloser>;

struct OpenAttempt {
    OpenDocument document;  // null when it could not be opened
    std::string failure;    // then why, fit to show to a person
};

inline constexpr const char* NoPagesReason = "holds no pages: the PDF is damaged or empty";

OpenAttempt openForConversion(const std::string& pdfPath, const ConvertOptions& options, Reporter& reporter);

}  // namespace folivex::job
