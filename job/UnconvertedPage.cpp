/*
 * Builds a page whose single element is a text run with the notice. The resolution passed in is
 * stored in the page and also scales the run's size and margin from points to pixels.
 */
#include "job/UnconvertedPage.h"

#include <algorithm>
#include <cctype>

namespace folivex::job {

namespace {

constexpr double NoticePoints = 12;  // text size in points
constexpr double MarginPoints = 36;

engine::TextRun noticeRun(const std::string& notice, int resolution) {
    engine::TextRun run;
    // At resolution 96 the size is 12 * 96 / 72 = 16 and the margin 48, which puts run.y at 64.
    // The size never falls below 1.
    int32_t size = std::max(1, int32_t(NoticePoints * resolution / 72 + 0.5));
    int32_t margin = int32_t(MarginPoints * resolution / 72 + 0.5);
    std::string text = notice;
    if (!text.empty()) text[0] = char(std::toupper(static_cast<unsigned char>(text[0])));
    if (!text.empty() && text.back() != '.') text += '.';
    for (char c : text) run.text += char16_t(static_cast<unsigned char>(c));  // ASCII
    run.x = margin;
    run.y = margin + size;
    run.exactX = run.x;
    run.exactY = run.y;
    run.faceName = "Arial";
    run.size = size;
    // An estimate of half the text size for each character, not a measured width: 40 characters at
    // size 16 give 320.
    run.advance = int32_t(text.size()) * size / 2;
    run.exactAdvance = run.advance;
    run.color = engine::makeColorWord(0, 0, 0);
    return run;
}

}  // namespace

engine::PageContent unconvertedPage(engine::PixelPoint size, int pageNumber, int pageCount, int resolution,
                                    const std::string& notice) {
    engine::PageContent page;
    page.width = size.x;
    page.height = size.y;
    page.pageNumber = pageNumber;
    page.pageCount = pageCount;
    page.resolution = resolution;
    page.elements.emplace_back(noticeRun(notice, resolution));
    return page;
}

}  // namespace folivex::job
