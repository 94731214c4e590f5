#include "engine/StencilMaskPixels.h"

#include "engine/ImageBitmap.h"
#include "engine/SampleAveraging.h"

#include <Object.h>
#include <Stream.h>

#include <algorithm>
#include <vector>

namespace folivex::engine {

namespace {

// Rows start on a byte boundary: 9 samples take 2 bytes.
size_t maskRowBytes(int32_t width) { return (size_t(width) + 7) / 8; }

// Where sample (x, y) is shown: column and row from the top of the bitmap.
struct MaskPixelTarget {
    // Width and height here are those of the thinned mask, before any turn. With 4 by 3 kept
    // samples, a quarter turn shows sample (0, 0) at column 2, row 0 when rows run down, otherwise
    // at column 0, row 3.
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

// How many of each kept pixel's averaged samples there are, across or down.
std::vector<uint8_t> samplesPerBlock(const std::vector<int32_t>& kept, int32_t step, int32_t blocks) {
    std::vector<uint8_t> counts(size_t(blocks), 0);
    for (int32_t sample : kept) ++counts[size_t(sample / step)];
    return counts;
}

// Counts, for each pixel of the thinned mask, the painting samples among
// those averaged for it (SampleAveraging), and paints each pixel with the
// share of them as its opacity.
class MaskCounter {
public:
    MaskCounter(const StencilMask& mask, Thinning step)
        : mask_(mask),
          step_(step),
          keptWidth_(reducedSize(mask.width, step.across)),
          keptHeight_(reducedSize(mask.height, step.down)),
          columns_(keptColumns(mask.width, step.across)),
          rowOffsets_(averagedOffsets(step.down)),
          columnsPerPixel_(samplesPerBlock(columns_, step.across, keptWidth_)),
          rowsPerPixel_(samplesPerBlock(keptColumns(mask.height, step.down), step.down, keptHeight_)),
          counts_(size_t(keptWidth_) * size_t(keptHeight_), 0) {}

    bool countsRow(int32_t y) const {
        return std::binary_search(rowOffsets_.begin(), rowOffsets_.end(), y % step_.down);
    }

    // Counts the painting samples of `size` bytes read from `offset` of row y.
    void countPiece(const unsigned char* bytes, size_t size, size_t offset, int32_t y) {
        const uint8_t paintingBit = mask_.invert ? 1 : 0;
        const int64_t first = int64_t(offset) * 8;
        const int64_t end = std::min<int64_t>(mask_.width, first + int64_t(size) * 8);
        uint8_t* row = counts_.data() + size_t(y / step_.down) * size_t(keptWidth_);
        for (auto x = std::lower_bound(columns_.begin(), columns_.end(), first); x != columns_.end() && *x < end; ++x) {
            const int64_t bitIndex = *x - first;
            if (((bytes[bitIndex / 8] >> (7 - bitIndex % 8)) & 1) == paintingBit) ++row[*x / step_.across];
        }
    }

    // Paints every pixel with painting samples in `paint`, as opaque as
    // their share of its averaged samples.
    void paint(const MaskPixelTarget& target, ColorWord paint, ImageBlock& block) const {
        for (int32_t keptY = 0; keptY < keptHeight_; ++keptY) {
            for (int32_t keptX = 0; keptX < keptWidth_; ++keptX) {
                const uint32_t count = counts_[size_t(keptY) * size_t(keptWidth_) + size_t(keptX)];
                if (count == 0) continue;
                const uint32_t samples = uint32_t(columnsPerPixel_[size_t(keptX)]) * rowsPerPixel_[size_t(keptY)];
                uint8_t* at = block.row(target.row(keptX, keptY)) + 4 * size_t(target.column(keptX, keptY));
                putPixel(at, redOf(paint), greenOf(paint), blueOf(paint),
                         uint8_t((255 * count + samples / 2) / samples));
            }
        }
    }

private:
    const StencilMask& mask_;
    Thinning step_;
    int32_t keptWidth_;
    int32_t keptHeight_;
    std::vector<int32_t> columns_;
    std::vector<int32_t> rowOffsets_;
    std::vector<uint8_t> columnsPerPixel_;
    std::vector<uint8_t> rowsPerPixel_;
    std::vector<uint8_t> counts_;  // kept pixels in sample order, row by row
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
    MaskCounter counter(mask, step);
    const size_t bytesPerRow = maskRowBytes(mask.width);
    std::vector<unsigned char> piece(std::min(bytesPerRow, MaxPieceBytes));

    mask.stream->reset();
    bool dataLeft = true;
    for (int32_t y = 0; y < mask.height && dataLeft; ++y) {
        const bool counted = counter.countsRow(y);
        for (size_t offset = 0; offset < bytesPerRow && dataLeft; offset += piece.size()) {
            const size_t wanted = std::min(piece.size(), bytesPerRow - offset);
            const int got = std::max(0, mask.stream->doGetChars(int(wanted), piece.data()));
            if (counted) counter.countPiece(piece.data(), size_t(got), offset, y);
            dataLeft = size_t(got) == wanted;
        }
    }
    mask.stream->close();
    counter.paint(MaskPixelTarget{placement, reducedSize(mask.width, step.across), reducedSize(mask.height, step.down)},
                  paint, block);
}

}  // namespace folivex::engine
