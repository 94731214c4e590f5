// Drives Poppler's content interpreter over one page with the capture
// device, in the order the page records promise: the content stream, then
// the borders of the page's links, then the other annotations' appearances
// (form fields among them).
#pragma once

class Page;

namespace folivex::engine {

class CaptureDevice;

// dpi: pixels per inch; the page's own /Rotate applies. annotationPage is
// the same page from a second reading of the file (or page itself): its
// links and the list of its annotations are read there.
void displayPage(Page& page, Page& annotationPage, CaptureDevice& device, double dpi);

}  // namespace folivex::engine
