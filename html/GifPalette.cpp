#include "html/GifPalette.h"

#include <cstdlib>

namespace folivex::html {

namespace {

constexpr int CubeLevels = 6;
constexpr int CubeStep = 51;
constexpr int CubeSize = CubeLevels * CubeLevels * CubeLevels;
constexpr int GreysBetweenCubeLevels = 8;

int cubeIndex(int redLevel, int greenLevel, int blueLevel) {
    return redLevel * CubeLevels * CubeLevels + greenLevel * CubeLevels + blueLevel;
}

// The cube level nearest to a channel value.
int nearestLevel(int value) { return (value + CubeStep / 2) / CubeStep; }

int squaredDistance(const PaletteColor& c, int red, int green, int blue) {
    int dr = c.red - red;
    int dg = c.green - green;
    int db = c.blue - blue;
    return dr * dr + dg * dg + db * db;
}

}  // namespace

GifPalette::GifPalette() {
    for (int r = 0; r < CubeLevels; ++r)
        for (int g = 0; g < CubeLevels; ++g)
            for (int b = 0; b < CubeLevels; ++b)
                colors_[cubeIndex(r, g, b)] = {uint8_t(r * CubeStep), uint8_t(g * CubeStep), uint8_t(b * CubeStep)};
    int index = CubeSize;
    for (int level = 0; level + 1 < CubeLevels; ++level)
        for (int step = 1; step <= GreysBetweenCubeLevels; ++step) {
            auto grey = uint8_t(level * CubeStep +
                                (CubeStep * step + (GreysBetweenCubeLevels + 1) / 2) / (GreysBetweenCubeLevels + 1));
            colors_[index++] = {grey, grey, grey};
        }

    // The grey (a cube grey or an extra one) whose value g makes 3 g
    // nearest to the sum is the grey nearest to the colour.
    for (int sum = 0; sum <= 3 * 255; ++sum) {
        int best = 0;
        for (int i = 0; i < Size; ++i) {
            const PaletteColor& c = colors_[i];
            if (c.red != c.green || c.green != c.blue) continue;
            if (std::abs(3 * c.red - sum) < std::abs(3 * colors_[best].red - sum)) best = i;
        }
        greyForSum_[sum] = uint8_t(best);
    }
}

uint8_t GifPalette::nearest(uint8_t red, uint8_t green, uint8_t blue) const {
    // Nearest in the cube: the nearest level per channel. Nearest among the
    // greys: the one nearest the mean. The palette's nearest is the closer
    // of the two.
    int cube = cubeIndex(nearestLevel(red), nearestLevel(green), nearestLevel(blue));
    int grey = greyForSum_[red + green + blue];
    if (squaredDistance(colors_[grey], red, green, blue) < squaredDistance(colors_[cube], red, green, blue))
        return uint8_t(grey);
    return uint8_t(cube);
}

}  // namespace folivex::html
