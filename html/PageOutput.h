// The per-page output step: paint the background, save it as the page
// image, write the page's HTML.
#pragma once

#include "engine/PageContent.h"
#include "html/PageHtmlWriter.h"
#include "html/PageOptions.h"
#include "platform/Result.h"

#include <string>

namespace folivex::html {

// What became of a page's two files. The HTML is written even when the
// image failed (it then names no image), so each has its own status.
struct PageFiles {
    platform::Status image;  // ok also when no image was asked for or the page has no area
    platform::Status html;   // fails with "Create file error [" + path + "]! " and the reason
    bool ok() const { return image.ok() && html.ok(); }
};

// The page images' extension with its dot (".png"); null for an unknown format.
const char* imageExtensionOf(ImagesFormat imagesFormat);

// The page's background image, painted and saved beside pagePath: its
// path (empty when none was asked for or the page has no area) and how the
// save went; text the image covers is marked hidden in `page`. Touches
// nothing but the page and its own file, so pages may be painted on
// several threads at once.
struct PageImage {
    std::string path;
    platform::Status status;
};
// StateOnly marks the text as saving the image would and saves none.
PageImage writePageImage(engine::PageContent& page, const std::string& pagePath, const PageOptions& options,
                         PageWrite write = PageWrite::ToDisk);

// Writes the page's HTML over an image already saved. Pages go through the
// writer one at a time, in page order.
PageFiles writePageHtml(PageHtmlWriter& writer, engine::PageContent& page, const engine::LinkList* links,
                        const std::string& pagePath, const PageOptions& options, int firstPage, const PageImage& image,
                        PageWrite write = PageWrite::ToDisk);

// Both steps in turn. links may be null.
PageFiles outputPage(PageHtmlWriter& writer, engine::PageContent& page, const engine::LinkList* links,
                     const std::string& pagePath, const PageOptions& options, int firstPage,
                     PageWrite write = PageWrite::ToDisk);

}  // namespace folivex::html
