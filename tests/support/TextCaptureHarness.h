// Displays fixture pages through a minimal output device that hands its
// text callbacks to TextCapture, so that text capture can be checked
// without the rest of the capture device.
#pragma once

#include "engine/PageContent.h"
#include "engine/TextCaptureState.h"

#include <memory>
#include <string>
#include <vector>

class PDFDoc;

namespace folivex::testing {

// Points the program folder at the build tree, where "config.ini" is copied.
// (The library's global state comes from LibraryEnvironment.)
void preparePoppler();

std::unique_ptr<PDFDoc> openPdf(const std::string& path, const std::string& userPassword = {});

// Every page of `path` at `resolution` pixels per inch; only Text elements.
// `finalState`, when given, receives the capture's state after the last page.
std::vector<std::unique_ptr<engine::PageContent>> captureTextPages(const std::string& path, int resolution = 72,
                                                                   const std::string& userPassword = {},
                                                                   engine::TextCaptureState* finalState = nullptr);

// The Text elements of one page.
std::vector<const engine::TextRun*> textRuns(const engine::PageContent& page);

// A run's text as UTF-8.
std::string runUtf8(const engine::TextRun& run);

}  // namespace folivex::testing
