/*
 * Turns one row of pixel bytes into a PNG scanline. filterScanline applies the filter it is given,
 * or for Adaptive runs all five through applyFilter and keeps the one with the smallest magnitude.
 * Filters predict from unfiltered bytes, so a caller must keep each raw row to pass as the next
 * one's above.
 */
#include "html/PngRowFilters.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace folivex::html {

namespace {

// The values are the type bytes PNG stores, written straight to out[0], so they must not be
// renumbered.
enum FilterType : uint8_t { TypeNone = 0, TypeSub = 1, TypeUp = 2, TypeAverage = 3, TypePaeth = 4 };

// Ties go to left, then up, then upLeft, the order decoders use. With left 50, up 60 and upLeft 40
// the estimate is 70, the distances are 20, 10 and 30, and up is chosen.
uint8_t paethPredictor(int left, int up, int upLeft) {
    int estimate = left + up - upLeft;
    int toLeft = std::abs(estimate - left), toUp = std::abs(estimate - up), toUpLeft = std::abs(estimate - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft) return uint8_t(left);
    return uint8_t(toUp <= toUpLeft ? up : upLeft);
}

// The filtered bytes of one type; the row above the top row is zeros.
void applyFilter(FilterType type, const uint8_t* row, const uint8_t* above, size_t bytes, size_t bpp, uint8_t* out) {
    // These yield ints, so differences wrap only in the final cast: 5 less 10 gives 251.
    auto left = [&](size_t i) { return i >= bpp ? row[i - bpp] : 0; };
    auto up = [&](size_t i) { return above ? above[i] : 0; };
    auto upLeft = [&](size_t i) { return above && i >= bpp ? above[i - bpp] : 0; };
    switch (type) {
    case TypeNone: std::memcpy(out, row, bytes); return;
    case TypeSub:
        for (size_t i = 0; i < bytes; ++i) out[i] = uint8_t(row[i] - left(i));
        return;
    case TypeUp:
        for (size_t i = 0; i < bytes; ++i) out[i] = uint8_t(row[i] - up(i));
        return;
    case TypeAverage:
        for (size_t i = 0; i < bytes; ++i) out[i] = uint8_t(row[i] - (left(i) + up(i)) / 2);
        return;
    case TypePaeth:
        for (size_t i = 0; i < bytes; ++i) out[i] = uint8_t(row[i] - paethPredictor(left(i), up(i), upLeft(i)));
        return;
    }
}

// Filtered bytes taken as signed: how far they are from zero, in sum.
uint64_t magnitude(const uint8_t* bytes, size_t count) {
    uint64_t sum = 0;
    // A byte of 251 stands for -5 and so adds 5.
    for (size_t i = 0; i < count; ++i) sum += bytes[i] < 128 ? bytes[i] : 256 - bytes[i];
    return sum;
}

void applyBestFilter(const uint8_t* row, const uint8_t* above, size_t bytes, size_t bpp, uint8_t* out) {
    thread_local std::vector<uint8_t> trial;
    trial.resize(bytes);
    uint64_t best = ~uint64_t(0);
    for (FilterType type : {TypeNone, TypeSub, TypeUp, TypeAverage, TypePaeth}) {
        applyFilter(type, row, above, bytes, bpp, trial.data());
        uint64_t sum = magnitude(trial.data(), bytes);
        // Only a strictly smaller sum wins, so a tie keeps the earlier type; the first type beats
        // the starting maximum, so out is filled even for a blank row.
        if (sum >= best) continue;
        best = sum;
        out[0] = type;
        std::memcpy(out + 1, trial.data(), bytes);
    }
}

FilterType typeOf(PngRowFilter filter) {
    switch (filter) {
    case PngRowFilter::Sub: return TypeSub;
    case PngRowFilter::Up: return TypeUp;
    case PngRowFilter::Average: return TypeAverage;
    case PngRowFilter::Paeth: return TypePaeth;
    case PngRowFilter::None:
    case PngRowFilter::Adaptive: break;
    }
    return TypeNone;
}

}  // namespace

void filterScanline(PngRowFilter filter, const uint8_t* row, const uint8_t* above, size_t bytes, size_t bytesPerPixel,
                    uint8_t* out) {
    if (filter == PngRowFilter::Adaptive) {
        applyBestFilter(row, above, bytes, bytesPerPixel, out);
        return;
    }
    FilterType type = typeOf(filter);
    out[0] = type;
    applyFilter(type, row, above, bytes, bytesPerPixel, out + 1);
}

}  // namespace folivex::html
