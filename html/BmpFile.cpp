/*
 * Writes a page raster as an uncompressed 24-bit BMP. The headers go out first, their sizes worked
 * out from the raster's dimensions alone; the rows follow, packed into one reused buffer and
 * written a piece at a time. Each way out, a failed write included, ends in the file's commit,
 * whose status is the answer.
 */
#include "html/ImageFiles.h"
#include "platform/AtomicFile.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace folivex::html {

namespace {

constexpr uint32_t FileHeaderSize = 14;
constexpr uint32_t InfoHeaderSize = 40;
constexpr uint32_t PixelDataOffset = FileHeaderSize + InfoHeaderSize;
// 96 / 0.0254 is 3779.5, rounded up.
constexpr int32_t PixelsPerMetre = 3780;  // 96 pixels per inch
// Rows are gathered into pieces of about this size before they go out.
constexpr size_t WritePieceBytes = 1 << 16;

void putUint16(uint8_t* at, uint16_t value) {
    at[0] = uint8_t(value);
    at[1] = uint8_t(value >> 8);
}

void putUint32(uint8_t* at, uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = uint8_t(value >> (8 * i));
}

// Rounds a row up to whole 32-bit words, as BMP requires: width 3 gives (72 + 31) / 32 = 3 words,
// 12 bytes for 9 of colour.
size_t bmpRowBytes(int32_t width) { return size_t((24 * int64_t(width) + 31) / 32) * 4; }

std::array<uint8_t, PixelDataOffset> bmpHeaders(int32_t width, int32_t height) {
    uint32_t imageSize = uint32_t(bmpRowBytes(width) * size_t(height));
    std::array<uint8_t, PixelDataOffset> h{};
    h[0] = 'B';
    h[1] = 'M';
    putUint32(&h[2], PixelDataOffset + imageSize);
    putUint32(&h[10], PixelDataOffset);
    putUint32(&h[14], InfoHeaderSize);
    putUint32(&h[18], uint32_t(width));
    // A positive height declares the rows bottom-up, so the write loop must start at the last one.
    putUint32(&h[22], uint32_t(height));
    putUint16(&h[26], 1);   // planes
    putUint16(&h[28], 24);  // bits per pixel
    putUint32(&h[34], imageSize);
    putUint32(&h[38], PixelsPerMetre);
    putUint32(&h[42], PixelsPerMetre);
    return h;  // compression, colours used and important colours stay 0
}

// One raster row (native 0x00RRGGBB words) as blue, green, red bytes,
// padded with zeros to the BMP row size.
void packRow(const uint32_t* in, int32_t width, uint8_t* out) {
    for (int32_t x = 0; x < width; ++x) {
        uint32_t pixel = in[x];
        out[3 * x] = uint8_t(pixel);
        out[3 * x + 1] = uint8_t(pixel >> 8);
        out[3 * x + 2] = uint8_t(pixel >> 16);
    }
}

}  // namespace

platform::Status writeBmpFile(const PageRaster& raster, const std::string& path) {
    platform::AtomicFile file(path);
    auto headers = bmpHeaders(raster.width(), raster.height());
    if (!file.write(headers.data(), headers.size())) return file.commit();

    size_t rowBytes = bmpRowBytes(raster.width());
    // At least one row, even when a single row exceeds the piece size.
    size_t rowsPerPiece = std::max<size_t>(1, WritePieceBytes / rowBytes);
    // The zeros here are the row padding: packRow writes only the colour bytes, so they survive
    // reuse.
    std::vector<uint8_t> piece(rowsPerPiece * rowBytes, 0);
    size_t rowsInPiece = 0;
    for (int32_t y = raster.height() - 1; y >= 0; --y) {
        packRow(raster.row(y), raster.width(), piece.data() + rowsInPiece * rowBytes);
        // The top row also flushes a piece that is not yet full.
        if (++rowsInPiece == rowsPerPiece || y == 0) {
            if (!file.write(piece.data(), rowsInPiece * rowBytes)) return file.commit();
            rowsInPiece = 0;
        }
    }
    return file.commit();
}

}  // namespace folivex::html
