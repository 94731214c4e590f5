#include "job/UnconvertedPage.h"

#include <algorithm>
#include <cctype>

namespace folivex::job {

namespace {

constexpr double NoticePoints = 12;  // text size in points
constexpr double MarginPoints = 36;

std::unique_ptr<engine::PageElement> noticeRun(const std::string& notice, int resolution) {
    auto run = std::make_unique<engine::TextRun>();
    int32_t size = std::max(1, int32_t(NoticePoints * resolution / 72 + 0.5));
    int32_t margin = int32_t(MarginPoints * resolution / 72 + 0.5);
    std::string text = notice;
    if (!text.empty()) text[0] = char(std::toupper(static_cast<unsigned char>(text[0])));
    if (!text.empty() && text.back() != '.') text += '.';
    for (char c : text) {
        run->text += c;  // UTF-16LE of an ASCII character
        run->text += '\0';
    }
    run->text += '\0';
    run->length = int32_t(text.size());
    run->x = margin;
    run->y = margin + size;
    run->faceName = "Arial";
    run->size = size;
    run->advance = run->length * size / 2;
    run->color = engine::makeColorWord(0, 0, 0);
    auto element = std::make_unique<engine::PageElement>();
    element->kind = engine::ElementKind::Text;
    element->text = std::move(run);
    return element;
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
    page.elements.push_back(noticeRun(notice, resolution));
    return page;
}

}  // namespace folivex::job
