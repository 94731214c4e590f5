// Opening one PDF of a run: with the run's passwords, then with passwords
// the person gives when the document asks for one. A failure's message says
// why, fit to show to a person after the file's name.
#pragma once

#include "engine/Document.h"
#include "job/ConvertOptions.h"
#include "job/Reporter.h"
#include "platform/Result.h"

#include <string>

namespace folivex::job {

inline constexpr const char* NoPagesReason = "holds no pages: the PDF is damaged or empty";

platform::Result<engine::Document> openForConversion(const std::string& pdfPath, const ConvertOptions& options,
                                                     Reporter& reporter);

}  // namespace folivex::job
