// Displays a PDF page through a minimal output device that hands every
// image callback to ImageCapture, so that image capture can be checked
// without the full capture device.
#pragma once

#include "engine/PageContent.h"

#include <memory>
#include <string>
#include <vector>

namespace folivex::testing {

struct CapturedImages {
    std::unique_ptr<engine::PageContent> page;  // null when the file did not open
    std::vector<std::string> libraryMessages;   // what the PDF library reported meanwhile
    int imageCallbacks = 0;                     // images and masks the library handed over
    int offPageImages = 0;                      // of those, the ones wholly off the page
};

// Page `pageNumber` of `pdfPath` at `resolution` pixels per inch; masks in
// JPEG form are dumped under `maskDumpPrefix`.
CapturedImages captureImages(const std::string& pdfPath, int resolution, const std::string& maskDumpPrefix,
                             int pageNumber = 1);

// The Image elements of a page, in order.
std::vector<const engine::ImageBlock*> imagesOf(const engine::PageContent& page);

// Pixel (x, y) of a bitmap, y counted from the top as displayed, as a
// colour word (0x00BBGGRR).
engine::ColorWord pixelAt(const engine::ImageBlock& block, int x, int y);

}  // namespace folivex::testing
