// The page that stands in for one the engine had to leave out: the page's
// size, white, with one line saying why it is missing. Written like any
// other page, it keeps the output folder whole (the navigation, the page
// index and the bookmarks all lead somewhere).
#pragma once

#include "engine/PageContent.h"

#include <string>

namespace folivex::job {

// `notice` is plain text (ASCII) such as "page 4 could not be converted: ...";
// it is shown with its first letter in upper case.
engine::PageContent unconvertedPage(engine::PixelPoint size, int pageNumber, int pageCount, int resolution,
                                    const std::string& notice);

}  // namespace folivex::job
