/*
 * Converts rows of samples through a table with one colour per slot, sending on only the pixels
 * the table cannot answer. A first pass over the row writes the hits and packs the misses
 * together; the line colours then convert the misses in one call, and the results go to both the
 * row and the table. The table outlives the row, so later rows profit from earlier ones.
 */
#include "engine/SampleColourMemo.h"

#include <GfxState.h>

namespace folivex::engine {

namespace {

constexpr int SlotBits = 16;
// Below this many pixels the table costs more than it saves.
constexpr int64_t LeastPixels = int64_t(1) << 14;

// Bytes 0x12, 0x34, 0x56 give 0x123456; four components fill the 32 bits exactly.
uint32_t sampleValue(const unsigned char* samples, int comps) {
    uint32_t value = 0;
    for (int i = 0; i < comps; ++i) value = value << 8 | samples[i];
    return value;
}

size_t slotOf(uint32_t value) { return size_t((value * 0x9E3779B1u) >> (32 - SlotBits)); }

}  // namespace

bool SampleColourMemo::pays(GfxImageColorMap& map, int64_t pixels) {
    int comps = map.getNumPixelComps();
    GfxColorSpace* space = map.getColorSpace();
    return pixels >= LeastPixels && (comps == 3 || comps == 4) && map.getBits() == 8 && space &&
           space->getMode() != csDeviceRGB;
}

SampleColourMemo::SampleColourMemo(SampleLineColours& colours, int comps)
    : colours_(colours), comps_(comps), slots_(size_t(1) << SlotBits, 0) {}

void SampleColourMemo::convert(const unsigned char* samples, uint8_t* rgb, int32_t width) {
    missed_.clear();
    missedSamples_.clear();
    for (int32_t x = 0; x < width; ++x) {
        const unsigned char* sample = samples + size_t(x) * size_t(comps_);
        uint32_t value = sampleValue(sample, comps_);
        uint64_t slot = slots_[slotOf(value)];
        // Different values can share a slot, so the whole value is compared. The added 1 keeps
        // value 0 from matching an empty slot, and in 64 bits 0xFFFFFFFF does not wrap.
        if (slot >> 24 == uint64_t(value) + 1) {
            rgb[3 * size_t(x)] = uint8_t(slot >> 16);
            rgb[3 * size_t(x) + 1] = uint8_t(slot >> 8);
            rgb[3 * size_t(x) + 2] = uint8_t(slot);
            continue;
        }
        missed_.push_back(x);
        missedSamples_.insert(missedSamples_.end(), sample, sample + comps_);
    }
    if (missed_.empty()) return;
    // The conversion may rewrite the samples it is given: it gets copies.
    missedRgb_.resize(missed_.size() * 3);
    colours_.convert(missedSamples_.data(), missedRgb_.data(), int32_t(missed_.size()));
    for (size_t i = 0; i < missed_.size(); ++i) {
        const unsigned char* sample = samples + size_t(missed_[i]) * size_t(comps_);
        const uint8_t* out = missedRgb_.data() + 3 * i;
        uint8_t* to = rgb + 3 * size_t(missed_[i]);
        to[0] = out[0];
        to[1] = out[1];
        to[2] = out[2];
        uint32_t value = sampleValue(sample, comps_);
        slots_[slotOf(value)] = (uint64_t(value) + 1) << 24 | uint64_t(out[0]) << 16 | uint64_t(out[1]) << 8 | out[2];
    }
}

}  // namespace folivex::engine
