/*
 * Works out which pages to convert and what the two progress bars show. Each caption takes its
 * percentage from the function that gives the bar position, so text and bar can't disagree.
 */
#include "job/PageRange.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace folivex::job {

namespace {

// Multiplying in 64 bits keeps part * 100 from overflowing an int. The division truncates, so 1 of
// 3 gives 33, and an empty whole gives 0 instead of dividing by zero.
int percentOf(int64_t part, int64_t whole) { return whole > 0 ? int(part * 100 / whole) : 0; }

std::string formatted(const char* format, int a, int b, int c) {
    char text[96];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

}  // namespace

PageRange clampPageRange(const ConvertOptions& options, int pageCount) {
    pageCount = std::max(pageCount, 0);
    if (options.pageRange == PageSelection::AllPages) return {1, pageCount};
    // The bounds are not swapped or joined: start 12 in an 8-page document gives 12..8, which
    // counts as empty.
    return {std::max(options.startPage, 1), std::min(options.endPage, pageCount)};
}

std::string pageRangeMessage(const std::string& pdfPath, int pageCount) {
    return "The '" + pdfPath + "' file only contain " + std::to_string(pageCount) +
           " pages, please correct the page range in the setting dialog and try again.";
}

int resolutionForZoom(int pageZoom) { return 100 + 10 * std::clamp(pageZoom, 0, 10); }

int totalBarPosition(int fileIndex, int fileCount) { return percentOf(int64_t(fileIndex) + 1, fileCount); }

int currentBarPosition(int page, const PageRange& range) {
    // Counts within the range: page 7 of 5..8 is the third of four, so 75.
    return percentOf(int64_t(page) - range.start + 1, range.count());
}

std::string totalBarCaption(int fileIndex, int fileCount) {
    return formatted("File %d of %d, %d%%", fileIndex + 1, fileCount, totalBarPosition(fileIndex, fileCount));
}

std::string currentBarCaption(int page, const PageRange& range) {
    return formatted("Page %d of %d, %d%%", page, range.count(), currentBarPosition(page, range));
}

}  // namespace folivex::job
