// Counts what the PDF library hands to the image callbacks of a page: a
// minimal output device that forwards every image to ImageCapture and
// notes the images that lie wholly off the page. Used to explain the
// engine's Image elements against other tools' image listings. Needs the
// library's process state (platform::ProcessState) to exist.
#pragma once

#include "engine/PageContent.h"
#include "support/ImageElements.h"

#include <memory>
#include <string>

namespace folivex::testing {

struct CapturedImages {
    std::unique_ptr<engine::PageContent> page;  // null when the file did not open
    int imageCallbacks = 0;                     // images and masks the library handed over
    int offPageImages = 0;                      // of those, the ones wholly off the page
};

// Page `pageNumber` of `pdfPath` at `resolution` pixels per inch; masks in
// JPEG form are dumped under `maskDumpPrefix`.
CapturedImages captureImages(const std::string& pdfPath, int resolution, const std::string& maskDumpPrefix,
                             int pageNumber = 1);

}  // namespace folivex::testing
