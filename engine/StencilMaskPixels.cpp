#include "engine/StencilMaskPixels.h"

#include "engine/ImageBitmap.h"

#include <Object.h>
#include <Stream.h>

#include <algorithm>
#include <vector>

namespace folivex::engine {

namespace {

size_t maskRowBytes(int32_t width) { return (size_t(width) + 7) / 8; }

// Where sample (x, y) is shown: column and row from the top of the bitmap.
struct MaskPixelTarget {
    const MaskPlacement& placement;
    int32_t width;
    int32_t height;

    int32_t column(int32_t x, int32_t y) const {
        if (!placement.rotated) return x;
        return placement.turnWithRowsDown ? height - 1 - y : y;
    }
    int32_t row(int32_t x, int32_t y) const {
        if (!placement.rotated) return y;
        return placement.turnWithRowsDown ? x : width - 1 - x;
    }
};

// Rows are read in pieces of at most this many bytes, whatever their width.
constexpr size_t MaxPieceBytes = 1 << 16;

struct MaskPainter {
    const StencilMask& mask;
    MaskPixelTarget target;
    Thinning step;
    ColorWord paint;
    uint8_t* top;  // displayed row 0
    size_t stride;

    // Paints the kept samples of `size` bytes read from `offset` of row y.
    void paintPiece(const unsigned char* bytes, size_t size, size_t offset, int32_t y) const {
        const uint8_t paintingBit = mask.invert ? 1 : 0;
        const int64_t first = int64_t(offset) * 8;
        const int64_t end = std::min<int64_t>(mask.width, first + int64_t(size) * 8);
        const int64_t start = (first + step.across - 1) / step.across * step.across;
        const int32_t keptY = y / step.down;
        for (int64_t x = start; x < end; x += step.across) {
            const int64_t bitIndex = x - first;
            if (((bytes[bitIndex / 8] >> (7 - bitIndex % 8)) & 1) != paintingBit) continue;
            const int32_t keptX = int32_t(x / step.across);
            uint8_t* at = top + size_t(target.row(keptX, keptY)) * stride + 4 * size_t(target.column(keptX, keptY));
            putPixel(at, redOf(paint), greenOf(paint), blueOf(paint));
        }
    }
};

}  // namespace

uint64_t stencilMaskDataBytes(const StencilMask& mask) {
    if (mask.width <= 0 || mask.height <= 0) return 0;
    return uint64_t(mask.height) * maskRowBytes(mask.width);
}

void convertStencilMask(const StencilMask& mask, const MaskPlacement& placement, ColorWord paint, Thinning bitmapStep,
                        ImageBlock& block) {
    makeTransparent(block);
    // A quarter turn puts sample rows in bitmap columns.
    const Thinning step = placement.rotated ? Thinning{bitmapStep.down, bitmapStep.across} : bitmapStep;
    MaskPainter painter{
        mask,
        MaskPixelTarget{placement, reducedSize(mask.width, step.across), reducedSize(mask.height, step.down)},
        step,
        paint,
        block.row(0),
        block.stride};
    const size_t bytesPerRow = maskRowBytes(mask.width);
    std::vector<unsigned char> piece(std::min(bytesPerRow, MaxPieceBytes));

    mask.stream->reset();
    bool dataLeft = true;
    for (int32_t y = 0; y < mask.height && dataLeft; ++y) {
        const bool keptRow = y % step.down == 0;
        for (size_t offset = 0; offset < bytesPerRow && dataLeft; offset += piece.size()) {
            const size_t wanted = std::min(piece.size(), bytesPerRow - offset);
            const int got = std::max(0, mask.stream->doGetChars(int(wanted), piece.data()));
            if (keptRow) painter.paintPiece(piece.data(), size_t(got), offset, y);
            dataLeft = size_t(got) == wanted;
        }
    }
    mask.stream->close();
}

}  // namespace folivex::engine
