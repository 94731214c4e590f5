// The per-page output step: paint the background, save it as the page
// image, write the page's HTML.
#pragma once

#include "engine/PageContent.h"
#include "html/PageHtmlWriter.h"
#include "html/PageOptions.h"

#include <string>

namespace folivex::html {

// Returns 1 when a page was given (also when something failed on the way),
// -1 when page is null. links may be null.
int outputPage(PageHtmlWriter& writer, engine::PageContent* page, const engine::LinkList* links,
               const std::string& pagePath, const PageOptions& options, int firstPage);

}  // namespace folivex::html
