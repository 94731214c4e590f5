#include "engine/SampledImagePixels.h"

#include "engine/ColorBytes.h"
#include "engine/ImageBitmap.h"
#include "engine/SampleAveraging.h"
#include "engine/SampleColourMemo.h"
#include "engine/SampleLineColours.h"

#include <Object.h>
#include <GfxState.h>
#include <Stream.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <optional>
#include <vector>

namespace folivex::engine {

namespace {

// Beyond any real image, small enough for the stream reader's row buffers.
constexpr int64_t MaxRowSamples = int64_t(1) << 24;

// Values a one-component sample can take as the stream reader delivers it.
int sampleValueCount(int bits) { return bits >= 8 ? 256 : 1 << bits; }

// Turns rows of raw samples into rows of bitmap pixels. One-component
// images go through a table built once per image; others through the
// line colours, large ones in costly colour spaces through a memo of the
// colours worked out.
class RowConverter {
public:
    RowConverter(const SampledImage& image, int32_t width, int32_t rows, bool mirrored)
        : map_(*image.colorMap),
          width_(width),
          comps_(map_.getNumPixelComps()),
          mirrored_(mirrored),
          keyRanges_(image.maskColors) {
        if (comps_ == 1) {
            buildPalette();
        } else {
            rgbLine_.resize(size_t(width_) * 3);
            lineColours_.emplace(map_, image.state, image.stream);
            if (SampleColourMemo::pays(map_, int64_t(width_) * rows)) memo_.emplace(*lineColours_, comps_);
        }
        if (keyRanges_) keyed_.resize(size_t(width_));
        keyShift_ = map_.getBits() > 8 ? map_.getBits() - 8 : 0;
    }

    void convert(unsigned char* samples, uint8_t* out) {
        if (keyRanges_) markKeyedPixels(samples);
        if (comps_ == 1) {
            convertThroughPalette(samples, out);
        } else {
            convertThroughLine(samples, out);
        }
        if (keyRanges_) overwriteKeyedPixels(out);
    }

private:
    uint8_t* pixelAt(uint8_t* out, int32_t x) const { return out + 4 * size_t(mirrored_ ? width_ - 1 - x : x); }

    void buildPalette() {
        const int count = sampleValueCount(map_.getBits());
        for (int value = 0; value < count; ++value) {
            unsigned char sample = uint8_t(value);
            GfxRGB rgb;
            map_.getRGB(&sample, &rgb);
            std::array<uint8_t, 4>& entry = palette_[size_t(value)];
            putPixel(entry.data(), pixelColorByte(rgb.r), pixelColorByte(rgb.g), pixelColorByte(rgb.b));
        }
    }

    void convertThroughPalette(const unsigned char* samples, uint8_t* out) const {
        for (int32_t x = 0; x < width_; ++x) {
            const std::array<uint8_t, 4>& entry = palette_[samples[x]];
            uint8_t* at = pixelAt(out, x);
            std::memcpy(at, entry.data(), entry.size());
        }
    }

    void convertThroughLine(unsigned char* samples, uint8_t* out) {
        if (memo_) {
            memo_->convert(samples, rgbLine_.data(), width_);
        } else {
            lineColours_->convert(samples, rgbLine_.data(), width_);
        }
        const uint8_t* rgb = rgbLine_.data();
        for (int32_t x = 0; x < width_; ++x, rgb += 3) putPixel(pixelAt(out, x), rgb[0], rgb[1], rgb[2]);
    }

    // Keyed pixels are found on the raw samples, before the colour map
    // (whose line conversion may rewrite them).
    void markKeyedPixels(const unsigned char* samples) {
        for (int32_t x = 0; x < width_; ++x) {
            bool inRange = true;
            for (int i = 0; i < comps_ && inRange; ++i) {
                const int value = samples[size_t(x) * comps_ + i];
                inRange = value >= (keyRanges_[2 * i] >> keyShift_) && value <= (keyRanges_[2 * i + 1] >> keyShift_);
            }
            keyed_[size_t(x)] = inRange;
        }
    }

    // A keyed pixel keeps its colour and lets the page show through.
    void overwriteKeyedPixels(uint8_t* out) const {
        for (int32_t x = 0; x < width_; ++x) {
            if (keyed_[size_t(x)]) pixelAt(out, x)[3] = 0;
        }
    }

    GfxImageColorMap& map_;
    const int32_t width_;
    const int comps_;
    const bool mirrored_;
    const int* keyRanges_;
    int keyShift_ = 0;
    std::array<std::array<uint8_t, 4>, 256> palette_{};
    std::vector<uint8_t> rgbLine_;
    std::optional<SampleLineColours> lineColours_;
    std::optional<SampleColourMemo> memo_;  // refers to the line colours: declared after them
    std::vector<uint8_t> keyed_;
};

// Moves the samples of the given columns (in increasing order) to the
// front of the row.
void gatherColumns(unsigned char* samples, const std::vector<int32_t>& columns, int comps) {
    unsigned char* to = samples;
    for (int32_t x : columns) {
        const unsigned char* from = samples + size_t(x) * size_t(comps);
        for (int i = 0; i < comps; ++i) *to++ = from[i];
    }
}

// Converts every row as it is.
void convertEveryRow(const SampledImage& image, ImageStream& reader, const ImageOrientation& orientation,
                     ImageBlock& block) {
    const int32_t outWidth = block.width;
    const int32_t outHeight = block.height;
    auto placedRow = [&](int32_t row) { return block.row(orientation.flipped ? outHeight - 1 - row : row); };
    RowConverter converter(image, outWidth, outHeight, orientation.mirrored);
    for (int32_t outRow = 0; outRow < outHeight;) {
        unsigned char* samples = reader.getLine();
        if (!samples) {
            makeTransparent(block);
            return;
        }
        converter.convert(samples, placedRow(outRow++));
        if (outRow < outHeight && image.stream->lookChar() == EOF) {
            // Past the end of the data every row reads alike: convert one,
            // copy it to the rest.
            samples = reader.getLine();
            if (!samples) return;
            const uint8_t* endRow = placedRow(outRow);
            converter.convert(samples, placedRow(outRow++));
            for (; outRow < outHeight; ++outRow) std::memcpy(placedRow(outRow), endRow, size_t(outWidth) * 4);
            return;
        }
    }
}

// Converts the averaged samples of each step x step block and writes their
// means. Every row is read, averaged or not, so that inline image data is
// used up.
void convertAveraged(const SampledImage& image, ImageStream& reader, const ImageOrientation& orientation, Thinning step,
                     ImageBlock& block) {
    const int comps = image.colorMap->getNumPixelComps();
    const int32_t outWidth = block.width;
    const int32_t outHeight = block.height;
    auto placedRow = [&](int32_t row) { return block.row(orientation.flipped ? outHeight - 1 - row : row); };
    const std::vector<int32_t> columns = keptColumns(image.width, step.across);
    const std::vector<int32_t> rowOffsets = averagedOffsets(step.down);
    RowConverter converter(image, int32_t(columns.size()), int32_t(outHeight * int64_t(rowOffsets.size())), false);
    std::vector<uint8_t> converted(4 * columns.size());
    BlockAverage average(columns, step.across, outWidth);
    auto averaged = [&](int32_t y) {
        return y < image.height && std::binary_search(rowOffsets.begin(), rowOffsets.end(), y % step.down);
    };
    auto convertNext = [&]() {
        unsigned char* samples = reader.getLine();
        if (!samples) return false;
        gatherColumns(samples, columns, comps);
        converter.convert(samples, converted.data());
        return true;
    };

    int32_t outRow = 0;
    for (int32_t y = 0; y < image.height && outRow < outHeight; ++y) {
        const int32_t blockEnd = std::min<int32_t>(int32_t((y / step.down + int64_t(1)) * step.down), image.height);
        if (!averaged(y)) {
            reader.skipLine();
        } else if (!convertNext()) {
            makeTransparent(block);
            return;
        } else {
            average.add(converted.data());
            if (y + 1 < blockEnd && image.stream->lookChar() == EOF) {
                // Past the end of the data every row reads alike: the
                // block ends with the next row, and so do all after it.
                if (!convertNext()) return;
                for (int32_t rest = y + 1; rest < blockEnd; ++rest)
                    if (averaged(rest)) average.add(converted.data());
                y = blockEnd - 1;
            }
        }
        if (y + 1 < blockEnd) continue;
        average.writeTo(placedRow(outRow++), orientation.mirrored);
        if (outRow < outHeight && image.stream->lookChar() == EOF && y + 1 < image.height) {
            if (!convertNext()) return;
            average.add(converted.data());
            const uint8_t* endRow = placedRow(outRow);
            average.writeTo(placedRow(outRow++), orientation.mirrored);
            for (; outRow < outHeight; ++outRow) std::memcpy(placedRow(outRow), endRow, size_t(outWidth) * 4);
            return;
        }
    }
}

}  // namespace

uint64_t sampledImageDataBytes(const SampledImage& image) {
    if (!image.colorMap || !image.colorMap->isOk() || image.width <= 0 || image.height <= 0) return 0;
    const uint64_t bitsPerRow =
        uint64_t(image.width) * uint64_t(image.colorMap->getNumPixelComps()) * uint64_t(image.colorMap->getBits());
    return uint64_t(image.height) * ((bitsPerRow + 7) / 8);
}

bool isReadableSampledImage(const SampledImage& image) {
    if (!image.stream || !image.colorMap || !image.colorMap->isOk() || image.width <= 0 || image.height <= 0) {
        return false;
    }
    const int comps = image.colorMap->getNumPixelComps();
    const int bits = image.colorMap->getBits();
    if (comps < 1 || comps > gfxColorMaxComps || bits < 1 || bits > 16) return false;
    // The stream reader holds a whole row, one byte per sample.
    return int64_t(image.width) * comps <= MaxRowSamples;
}

void convertSampledImage(const SampledImage& image, const ImageOrientation& orientation, Thinning step,
                         ImageBlock& block) {
    ImageStream reader(image.stream, image.width, image.colorMap->getNumPixelComps(), image.colorMap->getBits());
    reader.reset();
    // A colour key makes some pixels transparent.
    if (image.maskColors) block.perPixelAlpha = true;
    if (step.across == 1 && step.down == 1) {
        convertEveryRow(image, reader, orientation, block);
    } else {
        convertAveraged(image, reader, orientation, step, block);
    }
    reader.close();
}

}  // namespace folivex::engine
