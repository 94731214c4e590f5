// Small pages made element by element for the background painter and the
// per-page output step.
#pragma once

#include "engine/PageContent.h"

#include <cstdint>
#include <string>
#include <vector>

namespace folivex::testing {

using engine::ColorWord;

constexpr ColorWord Red = 0x0000FF;
constexpr ColorWord Green = 0x00FF00;
constexpr ColorWord Blue = 0xFF0000;
constexpr ColorWord Black = 0x000000;
constexpr ColorWord White = 0xFFFFFF;

struct Rect {
    int32_t left, top, right, bottom;
};

// A page of the given size whose first element clips to the whole page,
// as every extracted page begins.
engine::PageContent blankPage(int32_t width, int32_t height);

void addClip(engine::PageContent& page, const std::vector<Rect>& rectangles);
void addNoClip(engine::PageContent& page);
void addLine(engine::PageContent& page, engine::LineSegment line);
void addPolygon(engine::PageContent& page, std::vector<engine::PixelPoint> points, ColorWord color,
                engine::FillRule fillRule = engine::FillRule::Winding);
// A bitmap of srcWidth x srcHeight pixels given top row first, stretched
// into the destination rectangle.
void addImage(engine::PageContent& page, int32_t srcWidth, int32_t srcHeight, const std::vector<ColorWord>& topDown,
              Rect destination);
void addText(engine::PageContent& page, const std::u16string& text, int32_t x, int32_t y, int32_t size,
             int32_t orientation, ColorWord color, const std::string& face = "Arial");

// 0x00RRGGBB, the raster's layout, of a colour word.
constexpr uint32_t rasterColor(ColorWord c) {
    return uint32_t(engine::redOf(c)) << 16 | uint32_t(engine::greenOf(c)) << 8 | engine::blueOf(c);
}

}  // namespace folivex::testing
