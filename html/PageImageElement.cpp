/*
 * Appends a page's picture to its HTML as an absolutely positioned img element.
 */
#include "html/PageImageElement.h"

#include "html/HtmlEscape.h"
#include "html/PagePaths.h"

#include <cstdio>

namespace folivex::html {

void appendBackgroundImage(std::string& out, const BackgroundImage& image) {
    // Holds the longest numbers: 86 fixed characters, 20 for top, 33 for three ints.
    char start[160];
    std::snprintf(start, sizeof start,
                  "<div style=\"position:absolute;top:%lldpx;left:0\"><img width=\"%d\" height=\"%d\" alt=\"Page %d\" "
                  "src=\"",
                  static_cast<long long>(image.top), int(image.width), int(image.height), int(image.pageNumber));
    out += start;
    // An empty path leaves src empty.
    appendEscapedText(out, fileName(image.imageFile));
    out += "\"></div>\n";
}

}  // namespace folivex::html
