/*
 * Picks which samples stand for each block, then averages them. The offsets chosen for one block
 * give the columns to keep; the accumulator maps those columns to output pixels once, sums rows as
 * they are added, and clears itself after writing a row.
 */
#include "engine/SampleAveraging.h"

#include <algorithm>

namespace folivex::engine {

std::vector<int32_t> averagedOffsets(int32_t step) {
    std::vector<int32_t> offsets;
    const int32_t count = std::min(std::max(step, 1), MostAveragedPerSide);
    // Takes the middle of each of `count` equal parts, rounded down: step 10 gives 1, 3, 6, 8, and
    // step 3 gives 0, 1, 2.
    for (int32_t j = 0; j < count; ++j) offsets.push_back(int32_t((int64_t(2 * j + 1) * step) / (2 * count)));
    return offsets;
}

std::vector<int32_t> keptColumns(int32_t width, int32_t step) {
    const std::vector<int32_t> offsets = averagedOffsets(step);
    std::vector<int32_t> columns;
    for (int64_t start = 0; start < width; start += step) {
        for (int32_t offset : offsets) {
            if (start + offset < width) columns.push_back(int32_t(start + offset));
        }
    }
    return columns;
}

BlockAverage::BlockAverage(const std::vector<int32_t>& columns, int32_t step, int32_t outWidth)
    : blockOf_(columns.size()), sums_(4 * size_t(outWidth)), counts_(size_t(outWidth)) {
    for (size_t i = 0; i < columns.size(); ++i) {
        // Columns beyond the last whole output block join the last pixel, keeping the index in
        // range.
        blockOf_[i] = std::min(columns[i] / std::max(step, 1), outWidth - 1);
        ++counts_[size_t(blockOf_[i])];
    }
}

void BlockAverage::add(const uint8_t* pixels) {
    for (size_t i = 0; i < blockOf_.size(); ++i, pixels += 4) {
        uint32_t* sum = &sums_[4 * size_t(blockOf_[i])];
        const uint32_t opacity = pixels[3];
        sum[0] += pixels[0] * opacity;
        sum[1] += pixels[1] * opacity;
        sum[2] += pixels[2] * opacity;
        sum[3] += opacity;
    }
    ++rows_;
}

void BlockAverage::writeTo(uint8_t* out, bool mirrored) {
    const size_t width = counts_.size();
    for (size_t k = 0; k < width; ++k) {
        const uint32_t* sum = &sums_[4 * k];
        uint8_t* at = out + 4 * (mirrored ? width - 1 - k : k);
        const uint32_t samples = std::max<uint32_t>(counts_[k] * uint32_t(rows_), 1);
        const uint32_t opacity = sum[3];
        // Dividing by summed opacity keeps transparent samples from tinting the mean: blue 200
        // opaque and blue 10 transparent give 200, with opacity 128.
        for (int c = 0; c < 3; ++c) at[c] = uint8_t(opacity ? (sum[c] + opacity / 2) / opacity : 0);
        at[3] = uint8_t((opacity + samples / 2) / samples);
    }
    std::fill(sums_.begin(), sums_.end(), 0);
    rows_ = 0;
}

}  // namespace folivex::engine
