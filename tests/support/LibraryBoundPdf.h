// PDFs whose second page keeps the PDF library busy where no check of the
// engine runs: a few hundred kilobytes each, the content compressed. Pages
// 1 and 3 are ordinary ("Page 1", "Page 3").
#pragma once

#include <string>

namespace folivex::testing {

// 200 MB of numbers and no operator: the library reads them for minutes.
void writeEndlessNumbersPdf(const std::string& path);
// Three million "q" without a "Q": the library's saved states fill memory.
void writeEndlessSavesPdf(const std::string& path);
// A multiline text field with no appearance whose value is an odd-length
// UTF-16 string: the library's making of its appearance never ends, and its
// memory grows as it goes.
void writeEndlessFieldPdf(const std::string& path);

}  // namespace folivex::testing
