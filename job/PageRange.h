// The pages of one document a run converts, and what the bars show.
#pragma once

#include "job/ConvertOptions.h"

#include <string>

namespace folivex::job {

struct PageRange {
    int start = 1;
    int end = 0;
    bool empty() const { return start > end; }
    int count() const { return empty() ? 0 : end - start + 1; }
};

// "All Pages" gives 1..pageCount; "Selected Pages" raises the start to 1
// and lowers the end to pageCount.
PageRange clampPageRange(const ConvertOptions& options, int pageCount);
// The message shown when the range holds no page of the document.
std::string pageRangeMessage(const std::string& pdfPath, int pageCount);
// Pixels per inch for the zoom index, which is held to the offered 0..10.
int resolutionForZoom(int pageZoom);

// Bar positions (0..100) and their captions.
int totalBarPosition(int fileIndex, int fileCount);
int currentBarPosition(int page, const PageRange& range);
std::string totalBarCaption(int fileIndex, int fileCount);
std::string currentBarCaption(int page, const PageRange& range);

inline constexpr const char* FinishedCaption = "Convert finished.";
inline constexpr const char* StoppedCaption = "Convert stopped.";

}  // namespace folivex::job
