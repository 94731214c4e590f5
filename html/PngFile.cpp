#include "html/ImageFiles.h"
#include "html/PngRowFilters.h"
#include "html/RasterPalette.h"
#include "platform/AtomicFile.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <vector>

namespace folivex::html {

namespace {

// The whole image's scanlines are built first and compressed in one call:
// far cheaper than deflating row by row, at the cost of holding them (a
// quarter of the raster's bytes for a page of 256 colours, three quarters
// for a colour one).
using Bytes = std::vector<uint8_t>;

constexpr uint8_t ColorTypeRgb = 2;
constexpr uint8_t ColorTypePalette = 3;
// An IDAT chunk's length must fit in 31 bits; larger data goes out in
// several.
constexpr size_t LargestChunk = size_t(1) << 30;
// "Nearly all rows repeat": at most one row in this many is new.
constexpr int32_t NewRowsAtMostOneIn = 16;

int bitDepthFor(size_t colorCount) {
    if (colorCount <= 2) return 1;
    if (colorCount <= 4) return 2;
    if (colorCount <= 16) return 4;
    return 8;
}

void putUint32(Bytes& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(value >> shift));
}

// One chunk: length, type, data, and the CRC of type and data.
bool writeChunk(platform::AtomicFile& file, const char type[4], const uint8_t* data, size_t size) {
    Bytes head;
    putUint32(head, uint32_t(size));
    head.insert(head.end(), type, type + 4);
    // The library's CRC of no buffer is its starting value, not the CRC so
    // far: an empty chunk's CRC is its type's.
    uint32_t crc = libdeflate_crc32(0, type, 4);
    if (size > 0) crc = libdeflate_crc32(crc, data, size);
    Bytes tail;
    putUint32(tail, crc);
    return file.write(head.data(), head.size()) && (size == 0 || file.write(data, size)) &&
           file.write(tail.data(), tail.size());
}

Bytes headerData(const PageRaster& raster, int bitDepth, uint8_t colorType) {
    Bytes data;
    putUint32(data, uint32_t(raster.width()));
    putUint32(data, uint32_t(raster.height()));
    data.insert(data.end(), {uint8_t(bitDepth), colorType, 0, 0, 0});  // deflate, filter method 0, no interlace
    return data;
}

// Packs one byte per pixel into bitDepth bits per pixel, the leftmost
// pixel in the highest bits, as PNG stores rows.
void packIndices(const Bytes& indices, int bitDepth, Bytes& packed) {
    if (bitDepth == 8) {
        packed = indices;
        return;
    }
    int perByte = 8 / bitDepth;
    std::fill(packed.begin(), packed.end(), 0);
    for (size_t x = 0; x < indices.size(); ++x)
        packed[x / perByte] |= uint8_t(indices[x] << (8 - bitDepth * (1 + int(x % perByte))));
}

// The image data before compression: scanlines of palette indices. A row
// like the one above it is not mapped again.
Bytes paletteScanlines(const PageRaster& raster, const RasterPalette& palette, int bitDepth, PngRowFilter filter) {
    int perByte = 8 / bitDepth;
    size_t rowBytes = (size_t(raster.width()) + perByte - 1) / perByte;
    Bytes indices(size_t(raster.width())), packed(rowBytes), above;
    Bytes scanlines((rowBytes + 1) * size_t(raster.height()));
    uint8_t* out = scanlines.data();
    for (int32_t y = 0; y < raster.height(); ++y, out += rowBytes + 1) {
        bool repeated = y > 0 && palette.repeatsRowAbove(y);
        if (repeated && filter == PngRowFilter::None) {
            std::memcpy(out, out - (rowBytes + 1), rowBytes + 1);
            continue;
        }
        if (!repeated) {
            palette.mapRow(raster, y, indices.data());
            packIndices(indices, bitDepth, packed);
        }
        filterScanline(filter, packed.data(), y > 0 ? above.data() : nullptr, rowBytes, 1, out);
        above = packed;
    }
    return scanlines;
}

// Scanlines of red, green, blue; the raster's native words hold blue,
// green, red, unused in memory.
Bytes rgbScanlines(const PageRaster& raster, PngRowFilter filter) {
    size_t rowBytes = size_t(raster.width()) * 3;
    Bytes rgb(rowBytes), above(rowBytes);
    Bytes scanlines((rowBytes + 1) * size_t(raster.height()));
    uint8_t* out = scanlines.data();
    for (int32_t y = 0; y < raster.height(); ++y, out += rowBytes + 1) {
        const uint32_t* row = raster.row(y);
        for (int32_t x = 0; x < raster.width(); ++x) {
            rgb[size_t(x) * 3] = uint8_t(row[x] >> 16);
            rgb[size_t(x) * 3 + 1] = uint8_t(row[x] >> 8);
            rgb[size_t(x) * 3 + 2] = uint8_t(row[x]);
        }
        filterScanline(filter, rgb.data(), y > 0 ? above.data() : nullptr, rowBytes, 3, out);
        std::swap(rgb, above);
    }
    return scanlines;
}

struct FreeCompressor {
    void operator()(libdeflate_compressor* compressor) const { libdeflate_free_compressor(compressor); }
};

// A thread's compressor of a level, kept from image to image: making one
// costs a fresh block of memory, faulted in page by page, every time.
libdeflate_compressor* compressorFor(int level) {
    thread_local std::unique_ptr<libdeflate_compressor, FreeCompressor> kept[13];
    level = std::clamp(level, 0, 12);
    if (!kept[level]) kept[level].reset(libdeflate_alloc_compressor(level));
    return kept[level].get();
}

// The zlib stream of the scanlines; empty when the compressor cannot be
// had. Its buffer is left uninitialised: only the part written is
// touched.
Bytes compressed(const Bytes& scanlines, int level) {
    libdeflate_compressor* compressor = compressorFor(level);
    if (!compressor) return {};
    size_t bound = libdeflate_zlib_compress_bound(compressor, scanlines.size());
    std::unique_ptr<uint8_t[]> out(new uint8_t[bound]);
    size_t size = libdeflate_zlib_compress(compressor, scanlines.data(), scanlines.size(), out.get(), bound);
    return Bytes(out.get(), out.get() + size);
}

// The zlib stream of scanlines that are mostly runs, made with zlib's
// run-length strategy: it looks for nothing but repeats of the byte
// before, where the whole-image compressor searches its hash chains at
// every byte of a run. Empty when zlib fails.
Bytes runLengthCompressed(const Bytes& scanlines, int level) {
    z_stream stream{};
    if (deflateInit2(&stream, std::clamp(level, 0, 9), Z_DEFLATED, 15, 8, Z_RLE) != Z_OK) return {};
    Bytes out(deflateBound(&stream, uLong(scanlines.size())));
    stream.next_in = const_cast<Bytef*>(scanlines.data());
    stream.avail_in = uInt(scanlines.size());
    stream.next_out = out.data();
    stream.avail_out = uInt(out.size());
    bool finished = deflate(&stream, Z_FINISH) == Z_STREAM_END;
    out.resize(finished ? stream.total_out : 0);
    deflateEnd(&stream);
    return out;
}

struct EncodedImage {
    Bytes header;
    Bytes palette;  // red, green, blue per colour; empty for colour images
    Bytes data;     // the zlib stream
};

// An image of one colour (a page with nothing drawn) is the same file for
// every page of its size: a thread keeps the last one it made.
struct OneColourImage {
    int32_t width = 0, height = 0;
    uint32_t colour = 0;
    int repeatedRowsLevel = -1;
    int level = -1;
    PngRowFilter filter = PngRowFilter::None;
    EncodedImage image;

    bool matches(const OneColourImage& other) const {
        return width == other.width && height == other.height && colour == other.colour &&
               repeatedRowsLevel == other.repeatedRowsLevel && level == other.level && filter == other.filter;
    }
};

EncodedImage encodePalette(const PageRaster& raster, const RasterPalette& palette, const PngSettings& settings) {
    EncodedImage image;
    int bitDepth = bitDepthFor(palette.colors().size());
    image.header = headerData(raster, bitDepth, ColorTypePalette);
    for (uint32_t rgb : palette.colors())
        image.palette.insert(image.palette.end(), {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb)});
    bool nearlyAllRepeat = int64_t(raster.height() - palette.repeatedRows()) * NewRowsAtMostOneIn <= raster.height();
    Bytes scanlines = paletteScanlines(raster, palette, bitDepth, settings.paletteRowFilter);
    image.data = nearlyAllRepeat ? runLengthCompressed(scanlines, settings.repeatedRowsCompressionLevel)
                                 : compressed(scanlines, settings.paletteCompressionLevel);
    return image;
}

EncodedImage encodeOneColour(const PageRaster& raster, const RasterPalette& palette, const PngSettings& settings) {
    thread_local OneColourImage last;
    OneColourImage wanted{raster.width(),
                          raster.height(),
                          palette.colors().front(),
                          settings.repeatedRowsCompressionLevel,
                          settings.paletteCompressionLevel,
                          settings.paletteRowFilter,
                          {}};
    if (!wanted.matches(last) || last.image.data.empty()) {
        wanted.image = encodePalette(raster, palette, settings);
        last = wanted;
    }
    return last.image;
}

EncodedImage encode(const PageRaster& raster, const PngSettings& settings) {
    std::optional<RasterPalette> palette;
    if (settings.paletteWhenFewColors) palette = RasterPalette::collect(raster);
    EncodedImage image;
    if (!palette) {
        image.header = headerData(raster, 8, ColorTypeRgb);
        image.data = compressed(rgbScanlines(raster, settings.rowFilter), settings.compressionLevel);
        return image;
    }
    if (palette->colors().size() == 1) return encodeOneColour(raster, *palette, settings);
    return encodePalette(raster, *palette, settings);
}

bool writeImage(platform::AtomicFile& file, const EncodedImage& image) {
    static const uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!file.write(signature, sizeof signature)) return false;
    if (!writeChunk(file, "IHDR", image.header.data(), image.header.size())) return false;
    if (!image.palette.empty() && !writeChunk(file, "PLTE", image.palette.data(), image.palette.size())) return false;
    for (size_t at = 0; at < image.data.size(); at += LargestChunk)
        if (!writeChunk(file, "IDAT", image.data.data() + at, std::min(LargestChunk, image.data.size() - at)))
            return false;
    return writeChunk(file, "IEND", nullptr, 0);
}

}  // namespace

platform::Status writePngFile(const PageRaster& raster, const std::string& path, const PngSettings& settings) {
    platform::AtomicFile file(path);
    if (!file.isOpen()) return file.commit();
    EncodedImage image;
    try {
        image = encode(raster, settings);
    } catch (const std::bad_alloc&) {
        return file.abandon("no memory to encode the image");
    }
    if (image.data.empty()) return file.abandon("the image could not be encoded");
    return file.finish(writeImage(file, image), "the image could not be written");
}

}  // namespace folivex::html
