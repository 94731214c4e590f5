// The fixed parts of a page file: the head with its style rules, the body
// tag and the double-click scroller, and the closing part.
#pragma once

#include "html/FontClassTable.h"
#include "html/PageOptions.h"

#include <string>
#include <string_view>

namespace folivex::html {

// Everything from "<html>" to the scroller script after the body tag. With
// the document's own fonts the head links their stylesheet and every font
// list ends in a generic family.
void appendPageHead(std::string& out, std::string_view title, const PageOptions& options,
                    const FontClassTable& classes);

// The script that applies the navigation bar's zoom (per-page files only).
void appendZoomFollower(std::string& out);
// Fits each text block to the width the PDF gives it (see pageTextFit.js).
void appendTextFit(std::string& out);

// "</body>" and "</html>", with no line end after it.
void appendPageEnd(std::string& out);

}  // namespace folivex::html
