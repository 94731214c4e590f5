// The page as the engine hands it to the rest of the program: a sized page
// and the ordered list of what it draws, in page pixels (origin top-left,
// y downwards) at the resolution the document was opened with.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace folivex::engine {

// 0x00BBGGRR: red in the lowest byte.
using ColorWord = uint32_t;

constexpr ColorWord makeColorWord(uint8_t red, uint8_t green, uint8_t blue) {
    return ColorWord(red) | ColorWord(green) << 8 | ColorWord(blue) << 16;
}
constexpr uint8_t redOf(ColorWord c) { return c & 0xFF; }
constexpr uint8_t greenOf(ColorWord c) { return (c >> 8) & 0xFF; }
constexpr uint8_t blueOf(ColorWord c) { return (c >> 16) & 0xFF; }

enum class ElementKind : int32_t { Text = 0, Image = 1, Line = 2, Polygon = 3, Clip = 4 };

// Fill rules and pen styles keep their GDI values: they are part of the records.
constexpr int32_t FillModeEvenOdd = 1;  // ALTERNATE
constexpr int32_t FillModeWinding = 2;  // WINDING
constexpr int32_t PenSolid = 0;         // PS_SOLID
constexpr int32_t PenDashed = 1;        // PS_DASH

struct TextRun {
    int32_t x = 0;
    int32_t y = 0;
    std::string text;  // UTF-16LE code units, then one zero byte: 2 * length + 1 bytes
    int32_t length = 0;
    std::string faceName;
    int32_t advance = 0;
    int32_t size = 0;
    int32_t bold = 0;
    int32_t italic = 0;
    int32_t orientation = 0;  // tenths of a degree, counter-clockwise, 0..3599
    ColorWord color = 0;

    char16_t unit(int32_t index) const {
        return char16_t(uint8_t(text[2 * index]) | uint8_t(text[2 * index + 1]) << 8);
    }
};

constexpr size_t BitmapHeaderSize = 40;

// A 32-bit bottom-up bitmap (BITMAPINFOHEADER layout) stretched into the
// destination rectangle when painted. Pure white pixels are transparent.
struct ImageBlock {
    std::array<uint8_t, BitmapHeaderSize> header{};
    int32_t x = 0;
    int32_t y = 0;
    int32_t destWidth = 0;
    int32_t destHeight = 0;
    std::vector<uint8_t> pixels;  // blue, green, red, 0 per pixel; bottom row first

    int32_t srcWidth() const { return readInt32(4); }
    int32_t srcHeight() const { return readInt32(8); }
    static constexpr size_t rowBytes(int32_t width) { return size_t((32 * int64_t(width) + 31) / 32) * 4; }

    // Fills the header for a srcWidth x srcHeight 32-bit uncompressed bitmap.
    void setBitmapSize(int32_t width, int32_t height) {
        header.fill(0);
        writeInt32(0, int32_t(BitmapHeaderSize));
        writeInt32(4, width);
        writeInt32(8, height);
        header[12] = 1;   // planes
        header[14] = 32;  // bits per pixel
    }

private:
    int32_t readInt32(size_t at) const {
        uint32_t v = uint32_t(header[at]) | uint32_t(header[at + 1]) << 8 | uint32_t(header[at + 2]) << 16 |
                     uint32_t(header[at + 3]) << 24;
        return int32_t(v);
    }
    void writeInt32(size_t at, int32_t value) {
        uint32_t v = uint32_t(value);
        for (int i = 0; i < 4; ++i) header[at + i] = uint8_t(v >> (8 * i));
    }
};

struct LineSegment {
    int32_t x0 = 0;
    int32_t y0 = 0;
    int32_t x1 = 0;
    int32_t y1 = 0;
    int32_t width = 1;
    ColorWord color = 0;
    int32_t dashed = PenSolid;
};

struct PixelPoint {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const PixelPoint&) const = default;
};

struct FillPolygon {
    std::vector<PixelPoint> points;
    int32_t fillMode = FillModeWinding;
    ColorWord color = 0;
};

// The clip in force from this element on, as an RGNDATA rectangle list:
// a 32-byte header then left, top, right, bottom per rectangle.
struct ClipRegion {
    std::vector<uint8_t> regionData;
};

// A tagged record: exactly the slot that matches `kind` is used (for Clip,
// an empty slot means no clipping at all).
struct PageElement {
    ElementKind kind = ElementKind::Clip;
    std::unique_ptr<TextRun> text;
    std::unique_ptr<ImageBlock> image;
    std::unique_ptr<LineSegment> line;
    std::unique_ptr<FillPolygon> polygon;
    std::unique_ptr<ClipRegion> clip;
};

struct PageContent {
    int32_t width = 0;
    int32_t height = 0;
    int32_t pageNumber = 0;
    int32_t pageCount = 0;
    int32_t resolution = 0;
    float pdfVersion = 0;
    std::vector<std::unique_ptr<PageElement>> elements;
};

struct LinkSpot {
    int32_t left = 0;
    int32_t right = 0;
    int32_t top = 0;
    int32_t bottom = 0;
    std::string target;
};

using LinkList = std::vector<LinkSpot>;

}  // namespace folivex::engine
