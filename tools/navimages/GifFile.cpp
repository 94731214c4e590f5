/*
 * Turns cairo pixels into a single-image GIF through giflib. Each pixel first becomes an opaque
 * colour or a transparent key, then the colours are coarsened until they fit a palette, and the
 * resulting indices are written row by row. Palette entry 0 links the steps: the key maps to it,
 * and the graphics control block names it as transparent.
 */
#include "navimages/GifFile.h"

#include <fcntl.h>
#include <gif_lib.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace folivex::tools {

namespace {

// The top byte is set, which no 0xRRGGBB value has, so opaque white stays distinct from it.
constexpr uint32_t transparentKey = 0xFFFFFFFFu;

// An opaque colour 0xRRGGBB, or transparentKey.
uint32_t visibleColor(const uint8_t* pixel) {
    uint32_t argb;
    std::memcpy(&argb, pixel, sizeof argb);
    uint32_t alpha = argb >> 24;
    if (alpha < 128) return transparentKey;
    // A premultiplied channel is at most alpha, so the sum stays within 255 and cannot spill into
    // its neighbour: alpha 128 and channel 64 give 64 + 127 = 191.
    auto overWhite = [alpha](uint32_t premultiplied) { return premultiplied + (255 - alpha); };
    return overWhite((argb >> 16) & 0xFF) << 16 | overWhite((argb >> 8) & 0xFF) << 8 | overWhite(argb & 0xFF);
}

uint32_t reduced(uint32_t color, int droppedBits) {
    if (color == transparentKey || droppedBits == 0) return color;
    uint32_t keep = (0xFFu << droppedBits) & 0xFFu;
    uint32_t mask = keep << 16 | keep << 8 | keep;
    return color & mask;
}

struct IndexedPicture {
    std::vector<GifColorType> palette;  // entry 0 is the transparent colour
    std::vector<GifByteType> indices;
};

// Fewer bits per channel until the colours fit a 256-entry palette.
IndexedPicture indexColors(const std::vector<uint32_t>& colors) {
    // Ends by 6 dropped bits at the latest: 2 bits per channel leave at most 64 colours, plus the
    // transparent key.
    for (int droppedBits = 0;; ++droppedBits) {
        std::map<uint32_t, int> slots{{transparentKey, 0}};
        for (uint32_t color : colors) slots.emplace(reduced(color, droppedBits), 0);
        if (slots.size() > 256) continue;
        IndexedPicture picture;
        picture.palette.push_back({255, 255, 255});
        for (auto& [color, slot] : slots) {
            if (color == transparentKey) continue;
            slot = static_cast<int>(picture.palette.size());
            picture.palette.push_back({static_cast<GifByteType>(color >> 16), static_cast<GifByteType>(color >> 8),
                                       static_cast<GifByteType>(color)});
        }
        for (uint32_t color : colors)
            picture.indices.push_back(static_cast<GifByteType>(slots[reduced(color, droppedBits)]));
        return picture;
    }
}

int paletteSize(size_t colors) {
    // GIF colour tables hold a power of two entries, at least 2, so 5 colours need 8.
    int size = 2;
    while (static_cast<size_t>(size) < colors) size *= 2;
    return size;
}

struct GifCloser {
    void operator()(GifFileType* gif) const {
        int ignored;
        EGifCloseFile(gif, &ignored);
    }
};

struct MapFreer {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

bool writeIndexed(const std::string& path, const IndexedPicture& picture, int width, int height) {
    int error = 0;
    // The library's own open makes the file 0600; the pictures are installed
    // and served, so they take the modes the umask gives a new file.
    int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (descriptor < 0) return false;
    // Once this succeeds, closing the GIF also closes the descriptor; only the failure branch
    // closes it by hand.
    std::unique_ptr<GifFileType, GifCloser> gif(EGifOpenFileHandle(descriptor, &error));
    if (!gif) {
        close(descriptor);
        return false;
    }
    std::vector<GifColorType> colors = picture.palette;
    colors.resize(paletteSize(colors.size()), GifColorType{0, 0, 0});
    std::unique_ptr<ColorMapObject, MapFreer> map(GifMakeMapObject(static_cast<int>(colors.size()), colors.data()));
    if (!map) return false;
    // The graphics control extension needs GIF89a, and the screen descriptor call writes the
    // version, so this comes first.
    EGifSetGifVersion(gif.get(), true);
    if (EGifPutScreenDesc(gif.get(), width, height, 8, 0, map.get()) != GIF_OK) return false;
    GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, 0};
    GifByteType extension[4];
    size_t extensionSize = EGifGCBToExtension(&control, extension);
    if (EGifPutExtension(gif.get(), GRAPHICS_EXT_FUNC_CODE, static_cast<int>(extensionSize), extension) != GIF_OK)
        return false;
    if (EGifPutImageDesc(gif.get(), 0, 0, width, height, false, nullptr) != GIF_OK) return false;
    std::vector<GifByteType> row;
    for (int y = 0; y < height; ++y) {
        row.assign(picture.indices.begin() + static_cast<size_t>(y) * width,
                   picture.indices.begin() + static_cast<size_t>(y + 1) * width);
        if (EGifPutLine(gif.get(), row.data(), width) != GIF_OK) return false;
    }
    // Released first so that the deleter does not close it a second time; this close writes the
    // trailer, so its result counts.
    return EGifCloseFile(gif.release(), &error) == GIF_OK;
}

}  // namespace

bool writeTransparentGif(const std::string& path, const uint8_t* pixels, int width, int height, int stride) {
    std::vector<uint32_t> colors;
    colors.reserve(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            colors.push_back(visibleColor(pixels + static_cast<size_t>(y) * stride + 4 * x));
    return writeIndexed(path, indexColors(colors), width, height);
}

}  // namespace folivex::tools
