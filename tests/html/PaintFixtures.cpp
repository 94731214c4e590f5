#include "PaintFixtures.h"

#include <algorithm>

namespace folivex::testing {

namespace {

void putUint32(std::vector<uint8_t>& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(value >> (8 * i)));
}

engine::PageElement& addElement(engine::PageContent& page, engine::ElementKind kind) {
    page.elements.push_back(std::make_unique<engine::PageElement>());
    page.elements.back()->kind = kind;
    return *page.elements.back();
}

}  // namespace

std::vector<uint8_t> regionData(const std::vector<Rect>& rectangles) {
    std::vector<uint8_t> out;
    Rect bounds{0, 0, 0, 0};
    if (!rectangles.empty()) bounds = rectangles.front();
    for (const Rect& r : rectangles) {
        bounds.left = std::min(bounds.left, r.left);
        bounds.top = std::min(bounds.top, r.top);
        bounds.right = std::max(bounds.right, r.right);
        bounds.bottom = std::max(bounds.bottom, r.bottom);
    }
    putUint32(out, 32);
    putUint32(out, 1);
    putUint32(out, uint32_t(rectangles.size()));
    putUint32(out, uint32_t(16 * rectangles.size()));
    for (int32_t v : {bounds.left, bounds.top, bounds.right, bounds.bottom}) putUint32(out, uint32_t(v));
    for (const Rect& r : rectangles)
        for (int32_t v : {r.left, r.top, r.right, r.bottom}) putUint32(out, uint32_t(v));
    return out;
}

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
    addClipBytes(page, regionData(rectangles));
}

void addClipBytes(engine::PageContent& page, std::vector<uint8_t> bytes) {
    auto& element = addElement(page, engine::ElementKind::Clip);
    element.clip = std::make_unique<engine::ClipRegion>();
    element.clip->regionData = std::move(bytes);
}

void addNoClip(engine::PageContent& page) { addElement(page, engine::ElementKind::Clip); }

void addLine(engine::PageContent& page, engine::LineSegment line) {
    addElement(page, engine::ElementKind::Line).line = std::make_unique<engine::LineSegment>(line);
}

void addPolygon(engine::PageContent& page, std::vector<engine::PixelPoint> points, ColorWord color,
                int32_t fillMode) {
    auto polygon = std::make_unique<engine::FillPolygon>();
    polygon->points = std::move(points);
    polygon->color = color;
    polygon->fillMode = fillMode;
    addElement(page, engine::ElementKind::Polygon).polygon = std::move(polygon);
}

void addImage(engine::PageContent& page, int32_t srcWidth, int32_t srcHeight, const std::vector<ColorWord>& topDown,
              Rect destination) {
    auto image = std::make_unique<engine::ImageBlock>();
    image->setBitmapSize(srcWidth, srcHeight);
    image->x = destination.left;
    image->y = destination.top;
    image->destWidth = destination.right - destination.left;
    image->destHeight = destination.bottom - destination.top;
    size_t rowBytes = engine::ImageBlock::rowBytes(srcWidth);
    image->pixels.assign(rowBytes * size_t(srcHeight), 0);
    for (int32_t y = 0; y < srcHeight; ++y)
        for (int32_t x = 0; x < srcWidth; ++x) {
            ColorWord c = topDown[size_t(y * srcWidth + x)];
            uint8_t* p = &image->pixels[size_t(srcHeight - 1 - y) * rowBytes + 4 * size_t(x)];
            p[0] = engine::blueOf(c);
            p[1] = engine::greenOf(c);
            p[2] = engine::redOf(c);
        }
    addElement(page, engine::ElementKind::Image).image = std::move(image);
}

void addText(engine::PageContent& page, const std::u16string& text, int32_t x, int32_t y, int32_t size,
             int32_t orientation, ColorWord color, const std::string& face) {
    auto run = std::make_unique<engine::TextRun>();
    run->x = x;
    run->y = y;
    for (char16_t unit : text) {
        run->text += char(unit & 0xFF);
        run->text += char(unit >> 8);
    }
    run->text += '\0';
    run->length = int32_t(text.size());
    run->faceName = face;
    run->size = size;
    run->advance = size;
    run->orientation = orientation;
    run->color = color;
    addElement(page, engine::ElementKind::Text).text = std::move(run);
}

}  // namespace folivex::testing
