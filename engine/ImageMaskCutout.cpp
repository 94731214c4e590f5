#include "engine/ImageMaskCutout.h"

#include "engine/ImageBitmap.h"

#include <Object.h>
#include <GfxState.h>
#include <Stream.h>

#include <climits>
#include <memory>
#include <vector>

namespace folivex::engine {

namespace {

// Beyond any real mask, small enough for the stream reader's row buffers.
constexpr int64_t MaxRowSamples = int64_t(1) << 24;

bool isReadableMask(const ImageMaskSource& mask) {
    if (!mask.stream || mask.width <= 0 || mask.height <= 0) return false;
    int64_t comps = 1;
    int64_t bits = 1;
    if (mask.softMaskMap) {
        if (!mask.softMaskMap->isOk()) return false;
        comps = mask.softMaskMap->getNumPixelComps();
        bits = mask.softMaskMap->getBits();
        if (comps < 1 || comps > gfxColorMaxComps || bits < 1 || bits > 16) return false;
    }
    return int64_t(mask.width) * comps <= MaxRowSamples;
}

// Reads mask rows in order and tells, per mask sample, whether the base
// image shows through.
class MaskRowReader {
public:
    explicit MaskRowReader(const ImageMaskSource& mask)
        : mask_(mask),
          reader_(mask.stream, mask.width, mask.softMaskMap ? mask.softMaskMap->getNumPixelComps() : 1,
                  mask.softMaskMap ? mask.softMaskMap->getBits() : 1),
          shows_(size_t(mask.width)) {
        reader_.reset();
    }
    ~MaskRowReader() { reader_.close(); }
    MaskRowReader(const MaskRowReader&) = delete;
    MaskRowReader& operator=(const MaskRowReader&) = delete;

    // Advances to mask row `row`; false when the data cannot be read. Past
    // the end of the data every row reads alike, so reading stops there.
    bool advanceTo(int32_t row) {
        while (rowsRead_ <= row && !atEnd_) {
            unsigned char* samples = reader_.getLine();
            if (!samples) return false;
            mask_.softMaskMap ? readAlpha(samples) : readBits(samples);
            atEnd_ = endSeen_;
            endSeen_ = mask_.stream->lookChar() == EOF;
            ++rowsRead_;
        }
        return true;
    }

    bool shows(int32_t x) const { return shows_[size_t(x)] != 0; }
    // Soft masks: the opacity of mask sample x.
    uint8_t opacity(int32_t x) const { return shows_[size_t(x)]; }

private:
    void readBits(const unsigned char* samples) {
        const unsigned char showing = mask_.invert ? 1 : 0;
        for (int32_t x = 0; x < mask_.width; ++x) shows_[size_t(x)] = samples[x] == showing;
    }

    void readAlpha(unsigned char* samples) { mask_.softMaskMap->getGrayLine(samples, shows_.data(), mask_.width); }

    const ImageMaskSource& mask_;
    ImageStream reader_;
    std::vector<uint8_t> shows_;  // explicit masks: 1 shows; soft masks: opacity
    int32_t rowsRead_ = 0;
    bool endSeen_ = false;  // the data ended with the row last read
    bool atEnd_ = false;    // the row last read lay wholly past the data
};

// Each pixel's opacity: what the mask gives it, none where the image was
// already transparent (a colour-keyed pixel).
void takeOpacityFromMask(uint8_t* pixel, uint8_t opacity) {
    if (pixel[3] != 0) pixel[3] = opacity;
}

}  // namespace

void cutOutMaskedPixels(const ImageMaskSource& mask, const ImageOrientation& orientation, ImageBlock& block) {
    if (!isReadableMask(mask)) return;
    const int32_t width = block.width;
    const int32_t height = block.height;
    const bool soft = mask.softMaskMap != nullptr;
    // Every pixel is opaque until the mask says otherwise, so that rows the
    // mask data does not reach still show.
    block.perPixelAlpha = true;
    MaskRowReader reader(mask);
    std::vector<int32_t> maskColumn(static_cast<size_t>(width));
    for (int32_t x = 0; x < width; ++x) maskColumn[size_t(x)] = int32_t(int64_t(x) * mask.width / width);

    for (int32_t y = 0; y < height; ++y) {
        if (!reader.advanceTo(int32_t(int64_t(y) * mask.height / height))) return;
        uint8_t* row = block.row(orientation.flipped ? height - 1 - y : y);
        for (int32_t x = 0; x < width; ++x) {
            uint8_t* pixel = row + 4 * size_t(orientation.mirrored ? width - 1 - x : x);
            if (soft) {
                takeOpacityFromMask(pixel, reader.opacity(maskColumn[size_t(x)]));
            } else if (!reader.shows(maskColumn[size_t(x)])) {
                pixel[3] = 0;
            }
        }
    }
}

}  // namespace folivex::engine
