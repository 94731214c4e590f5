// Thinning a bitmap by averaging: each pixel of the thinned bitmap stands
// for a block of step x step samples and takes the mean of a few of them,
// evenly spread over the block, so that fine detail (a scan's dots, a
// halftone) turns to its shade instead of to whichever sample was kept.
#pragma once

#include <cstdint>
#include <vector>

namespace folivex::engine {

// Samples of a block averaged at most, along each side.
constexpr int32_t MostAveragedPerSide = 4;

// Where, inside a block `step` samples long, the averaged samples lie: all
// of them for a short block, else MostAveragedPerSide evenly spread.
std::vector<int32_t> averagedOffsets(int32_t step);

// The sample columns a row keeps: the averaged offsets of every block that
// starts inside `width`, in order, those past the width left out.
std::vector<int32_t> keptColumns(int32_t width, int32_t step);

// Sums the converted pixels (blue, green, red, opacity) of the kept
// columns of some rows, block by block, and writes their means as one
// bitmap row.
class BlockAverage {
public:
    // `columns` as keptColumns gave them, `step` the block's width, the
    // thinned row `outWidth` pixels wide.
    BlockAverage(const std::vector<int32_t>& columns, int32_t step, int32_t outWidth);

    // Adds a row of converted pixels, one per kept column.
    void add(const uint8_t* pixels);
    bool empty() const { return rows_ == 0; }
    // Writes the means (colours weighted by their opacity), right to left
    // when `mirrored`, and starts again.
    void writeTo(uint8_t* out, bool mirrored);

private:
    std::vector<int32_t> blockOf_;  // per kept column, the thinned pixel it belongs to
    std::vector<uint32_t> sums_;    // per thinned pixel: blue, green, red weighted by opacity, opacity
    std::vector<uint32_t> counts_;  // per thinned pixel: kept columns in its block
    int32_t rows_ = 0;
};

}  // namespace folivex::engine
