#include "engine/GlyphStrip.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <variant>

namespace folivex::engine {

namespace {

constexpr size_t Bytes = ImageBlock::BytesPerPixel;
// Text records a strip may have after it and still grow (the runs of the
// glyphs stamped into it come after it, one a glyph).
constexpr size_t MostRecordsAfterStrip = 4;

// The nearest source pixel to destination pixel d's centre, as the
// background painter samples.
int64_t nearestSource(int64_t d, int64_t dest, int64_t src) { return ((2 * d + 1) * src) / (2 * dest); }

// A bitmap of `width` x `height` transparent pixels at (x, y), one bitmap
// pixel a page pixel.
ImageBlock blankBitmap(int32_t x, int32_t y, int32_t width, int32_t height) {
    ImageBlock image;
    image.x = x;
    image.y = y;
    image.width = image.destWidth = width;
    image.height = image.destHeight = height;
    image.toPage = stretchedOnto(x, y, width, height, width, height);
    image.perPixelAlpha = true;
    image.stride = size_t(width) * Bytes;
    image.pixels.assign(image.stride * size_t(height), 0xFF);
    for (size_t at = 3; at < image.pixels.size(); at += Bytes) image.pixels[at] = 0;
    return image;
}

// Copies all of `from` into `onto`, blank where `from` lies.
void copyInto(ImageBlock& onto, const ImageBlock& from) {
    size_t rowBytes = size_t(from.width) * Bytes;
    for (int32_t row = 0; row < from.height; ++row) {
        std::memcpy(onto.row(from.y - onto.y + row) + size_t(from.x - onto.x) * Bytes, from.row(row), rowBytes);
    }
}

// Copies the pixels of `from` that paint, moved by (dx, dy), over `onto`,
// at their page places.
void layOver(ImageBlock& onto, const ImageBlock& from, int32_t dx = 0, int32_t dy = 0) {
    for (int32_t row = 0; row < from.height; ++row) {
        const uint8_t* in = from.row(row);
        uint8_t* out = onto.row(from.y + dy - onto.y + row) + size_t(from.x + dx - onto.x) * Bytes;
        for (int32_t column = 0; column < from.width; ++column, in += Bytes, out += Bytes) {
            if (in[3] != 0) std::memcpy(out, in, Bytes);
        }
    }
}

struct Box {
    int32_t left, top, right, bottom;
};

Box boxOf(const ImageBlock& image, int32_t dx = 0, int32_t dy = 0) {
    return {image.x + dx, image.y + dy, image.x + dx + image.destWidth, image.y + dy + image.destHeight};
}

// The strip's box grown to take in `glyph`, when the glyph lies on its band
// and near what it holds (a word space away at most): a strip grows by no
// more than a few times the glyphs it takes.
std::optional<Box> grownBox(const Box& strip, const Box& glyph) {
    int32_t glyphWidth = glyph.right - glyph.left, glyphHeight = glyph.bottom - glyph.top;
    if (glyph.left < strip.left || glyph.left > strip.right + 2 * (glyphWidth + glyphHeight)) return std::nullopt;
    if (glyph.top < strip.top - glyphHeight || glyph.bottom > strip.bottom + glyphHeight) return std::nullopt;
    Box grown{strip.left, std::min(strip.top, glyph.top), std::max(strip.right, glyph.right),
              std::max(strip.bottom, glyph.bottom)};
    if (grown.right - grown.left > GlyphStrip::MostWidth || grown.bottom - grown.top > GlyphStrip::MostHeight)
        return std::nullopt;
    return grown;
}

}  // namespace

std::optional<ImageBlock> stampableGlyph(const ImageBlock& image) {
    if (image.alpha != 255 || image.width <= 0 || image.height <= 0) return std::nullopt;
    // Upright, not mirrored, on its whole-pixel box.
    const BitmapTransform& t = image.toPage;
    if (t.b != 0 || t.c != 0 || !(t.a > 0 && t.d > 0)) return std::nullopt;
    if (image.destWidth <= 0 || image.destHeight <= 0 || image.destWidth > GlyphStrip::MostWidth ||
        image.destHeight > GlyphStrip::MostHeight)
        return std::nullopt;
    if (int64_t(image.width) * image.height <= int64_t(image.destWidth) * image.destHeight &&
        (image.width != image.destWidth || image.height != image.destHeight))
        return std::nullopt;
    if (image.stride < size_t(image.width) * Bytes ||
        image.pixels.size() < image.stride * size_t(image.height - 1) + size_t(image.width) * Bytes)
        return std::nullopt;
    ImageBlock sampled = blankBitmap(image.x, image.y, image.destWidth, image.destHeight);
    for (int32_t row = 0; row < sampled.height; ++row) {
        const uint8_t* in = image.row(int32_t(nearestSource(row, image.destHeight, image.height)));
        uint8_t* out = sampled.row(row);
        for (int32_t column = 0; column < sampled.width; ++column) {
            uint8_t* pixel = out + size_t(column) * Bytes;
            std::memcpy(pixel, in + size_t(nearestSource(column, image.destWidth, image.width)) * Bytes, Bytes);
            if (!image.perPixelAlpha) pixel[3] = 0xFF;  // an opaque bitmap's fourth byte is no opacity
        }
    }
    return sampled;
}

ImageBlock* GlyphStrip::openStrip(PageContent& page) {
    if (&page != page_ || index_ >= page.elements.size()) return nullptr;
    size_t after = page.elements.size() - index_ - 1;
    if (after > MostRecordsAfterStrip) return nullptr;
    for (auto record = page.elements.end() - std::ptrdiff_t(after); record != page.elements.end(); ++record) {
        const auto* run = std::get_if<TextRun>(&*record);
        if (!run || !run->drawnByProcedure) return nullptr;
    }
    auto* strip = std::get_if<ImageBlock>(&page.elements[index_]);
    if (!strip ||
        !(PixelRect{strip->x, strip->y, strip->x + strip->destWidth, strip->y + strip->destHeight} == placed_))
        return nullptr;
    return strip;
}

void GlyphStrip::leave(ImageBlock& strip, const PageContent& page) {
    page_ = &page;
    index_ = page.elements.size() - 1;
    placed_ = {strip.x, strip.y, strip.x + strip.destWidth, strip.y + strip.destHeight};
}

size_t GlyphStrip::stamp(PageContent& page, const ImageBlock& glyph, int32_t dx, int32_t dy) {
    ImageBlock* strip = openStrip(page);
    std::optional<Box> grown = strip ? grownBox(boxOf(*strip), boxOf(glyph, dx, dy)) : std::nullopt;
    if (!grown) {
        auto& added = std::get<ImageBlock>(page.elements.emplace_back(glyph));
        added.x += dx;
        added.y += dy;
        added.toPage.e += dx;
        added.toPage.f += dy;
        leave(added, page);
        return 0;
    }
    size_t grownBytes = 0;
    Box box = boxOf(*strip);
    if (grown->left != box.left || grown->top != box.top || grown->right != box.right || grown->bottom != box.bottom) {
        // Wider by as much again as it holds, so that a line's strip is laid
        // out anew a few times, not once a glyph.
        int32_t width = grown->right - grown->left;
        if (grown->right > box.right) width = std::min(MostWidth, width + (box.right - box.left));
        ImageBlock larger = blankBitmap(grown->left, grown->top, width, grown->bottom - grown->top);
        copyInto(larger, *strip);
        grownBytes = larger.pixels.size() - strip->pixels.size();
        *strip = std::move(larger);
    }
    layOver(*strip, glyph, dx, dy);
    // The strip goes last again, after the glyphs' text.
    for (size_t at = index_; at + 1 < page.elements.size(); ++at) std::swap(page.elements[at], page.elements[at + 1]);
    leave(std::get<ImageBlock>(page.elements.back()), page);
    return grownBytes;
}

}  // namespace folivex::engine
