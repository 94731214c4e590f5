/*
 * Builds page contents by hand, without a PDF. blankPage sets the page's measures and its first
 * clip, and each add function appends one element, so the elements stand in the order of the
 * calls. Values are passed on unchecked.
 */
#include "PaintFixtures.h"

#include <utility>

namespace folivex::testing {

engine::PageContent blankPage(int32_t width, int32_t height) {
    engine::PageContent page;
    page.width = width;
    page.height = height;
    page.pageNumber = 1;
    page.pageCount = 1;
    page.resolution = 100;
    addClip(page, {{0, 0, width, height}});
    return page;
}

void addClip(engine::PageContent& page, const std::vector<Rect>& rectangles) {
    engine::ClipChange clip;
    for (const Rect& r : rectangles) clip.rectangles.push_back({r.left, r.top, r.right, r.bottom});
    page.elements.emplace_back(std::move(clip));
}

// The flag is set explicitly here; addClip leaves it at its default, even for an empty list.
void addNoClip(engine::PageContent& page) { page.elements.emplace_back(engine::ClipChange{{}, true}); }

void addLine(engine::PageContent& page, engine::LineSegment line) { page.elements.emplace_back(line); }

void addPolygon(engine::PageContent& page, std::vector<engine::PixelPoint> points, ColorWord color,
                engine::FillRule fillRule) {
    page.elements.emplace_back(engine::FillPolygon{std::move(points), fillRule, color});
}

void addImage(engine::PageContent& page, int32_t srcWidth, int32_t srcHeight, const std::vector<ColorWord>& topDown,
              Rect destination) {
    engine::ImageBlock image;
    image.width = srcWidth;
    image.height = srcHeight;
    // Four bytes a pixel and no padding: a row of 3 pixels takes 12 bytes.
    image.stride = 4 * size_t(srcWidth);
    image.x = destination.left;
    image.y = destination.top;
    // Right and bottom are exclusive: left 10 and right 30 give a width of 20.
    image.destWidth = destination.right - destination.left;
    image.destHeight = destination.bottom - destination.top;
    image.toPage =
        engine::stretchedOnto(image.x, image.y, image.destWidth, image.destHeight, image.width, image.height);
    // The buffer needs its full size before row() points into it. The fourth byte of each pixel
    // stays 0.
    image.pixels.assign(image.stride * size_t(srcHeight), 0);
    for (int32_t y = 0; y < srcHeight; ++y)
        for (int32_t x = 0; x < srcWidth; ++x) {
            // The list must hold srcWidth * srcHeight colours: in an image 2 wide, pixel (1, 1) is
            // entry 3.
            ColorWord c = topDown[size_t(y * srcWidth + x)];
            uint8_t* p = image.row(y) + 4 * size_t(x);
            p[0] = engine::blueOf(c);
            p[1] = engine::greenOf(c);
            p[2] = engine::redOf(c);
        }
    page.elements.emplace_back(std::move(image));
}

void addText(engine::PageContent& page, const std::u16string& text, int32_t x, int32_t y, int32_t size,
             int32_t orientation, ColorWord color, const std::string& face) {
    engine::TextRun run;
    run.x = x;
    run.y = y;
    run.exactX = x;
    run.exactY = y;
    run.text = text;
    run.faceName = face;
    run.size = size;
    // The advance equals the size however long the text is: "AB" at size 12 also advances 12.
    run.advance = size;
    run.exactAdvance = size;
    run.orientation = orientation;
    run.color = color;
    page.elements.emplace_back(std::move(run));
}

}  // namespace folivex::testing
