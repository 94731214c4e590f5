/*
 * Checks how an image's transform becomes pixels on a page whose y grows downward. The transform
 * sends the image's unit square onto the page; its corners are then cut to a visible rectangle,
 * its orientation is read off, or a stored bitmap is fitted to it. The expected numbers follow one
 * convention: a box's far corner is the last pixel it touches, so its size is the difference plus
 * one. The mask tests pass their placement corners back through the same cut to measure them.
 */
#include "engine/ImagePlacement.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

using namespace folivex::engine;

namespace {

// Corners go row by row, and x1 and y1 name the last pixel inside the box, not one past it.
DeviceCorners box(int64_t x0, int64_t y0, int64_t x1, int64_t y1) { return {{{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}}}; }

struct VisibleCase {
    const char* name;
    DeviceCorners corners;
    DestinationRect expected;
};

}  // namespace

TEST(ImagePlacementTest, VisibleRectangleIsCutAtThePageEdges) {
    const VisibleCase cases[] = {
        {"inside counts both edges", box(10, 20, 14, 22), {10, 20, 5, 3}},
        {"reaching the right edge ends there", box(180, 20, 210, 22), {180, 20, 20, 3}},
        {"left of the page starts at 0", box(-5, 20, 4, 22), {0, 20, 5, 3}},
        {"covering the page is the page", box(-10, -10, 300, 300), {0, 0, 200, 100}},
        {"below the page is empty", box(10, 100, 14, 120), {}},
        {"left of the page is empty", box(-20, 10, -1, 12), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The last pixel of a 200 x 100 page is (199, 99). A box from 180 to 210 is therefore cut
        // to 180 to 199, 20 wide, and one that starts at y = 100 is already outside.
        DestinationRect r = visibleRect(c.corners, 200, 100);
        EXPECT_EQ(r.isEmpty(), c.expected.isEmpty());
        // An empty result has no place to compare, so its x, y and size are left open.
        if (r.isEmpty()) continue;
        EXPECT_EQ(r.x, c.expected.x);
        EXPECT_EQ(r.y, c.expected.y);
        EXPECT_EQ(r.width, c.expected.width);
        EXPECT_EQ(r.height, c.expected.height);
    }
}

TEST(ImagePlacementTest, RoundingTruncatesTowardZeroAndHoldsHugeValues) {
    EXPECT_EQ(roundImageCoordinate(2.5), 3);
    // These results match adding a half and dropping the fraction: -0.7 becomes -0.2 and then 0,
    // where rounding down would give -1.
    EXPECT_EQ(roundImageCoordinate(-0.7), 0);
    EXPECT_EQ(roundImageCoordinate(-1.7), -1);
    // Converting a double outside the integer's range is undefined in C++, so huge values must be
    // limited first. The limit has to stay far beyond any page edge, or a huge image would seem to
    // end on the page.
    EXPECT_GT(roundImageCoordinate(1e300), int64_t(1) << 39);
    EXPECT_EQ(roundImageCoordinate(std::nan("")), 0);
    DestinationRect r = visibleRect(box(roundImageCoordinate(-1e300), 0, roundImageCoordinate(1e300), 5), 200, 100);
    EXPECT_EQ(r.width, 200);
}

TEST(ImagePlacementTest, OrientationFollowsTheTransform) {
    // With x = a*u + c*v + e and y = b*u + d*v + f, the first sample row lies at v = 1. In the
    // left turn y = 150 - 10u, so each row runs up the page, and the first row is at x = 30 with
    // the last at 50. In the right turn rows run down and follow each other from x = 50 leftward.
    struct Case {
        const char* name;
        ImageTransform m;
        ImageOrientation expected;
    } cases[] = {
        {"upright", {4, 0, 0, -2, 10, 180}, {false, false, false}},
        {"upside down", {4, 0, 0, 2, 10, 178}, {false, true, false}},
        {"mirrored", {-4, 0, 0, -2, 14, 180}, {false, false, true}},
        {"quarter turn left", {0, -10, -20, 0, 50, 150}, {true, false, false, false, true}},
        {"quarter turn right", {0, 10, 20, 0, 30, 140}, {true, false, false, true, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ImageOrientation o = sampledImageOrientation(c.m);
        EXPECT_EQ(o.rotated, c.expected.rotated);
        EXPECT_EQ(o.flipped, c.expected.flipped);
        EXPECT_EQ(o.mirrored, c.expected.mirrored);
        EXPECT_EQ(o.rowsRightToLeft, c.expected.rowsRightToLeft);
        EXPECT_EQ(o.rowsUpward, c.expected.rowsUpward);
    }
}

TEST(ImagePlacementTest, MaskPlacementRejectsSingularAndNonFiniteTransforms) {
    EXPECT_FALSE(placeImageMask({0, 0, 0, 0, 10, 10}).has_value());
    // The determinant is 1e-7, not zero, so an exact comparison with zero would let this one
    // through.
    EXPECT_FALSE(placeImageMask({1e-4, 0, 0, 1e-3, 10, 10}).has_value());
    // Infinity and NaN need a test of their own: neither compares as smaller than a limit for
    // near-singular transforms.
    EXPECT_FALSE(placeImageMask({std::numeric_limits<double>::infinity(), 0, 0, 1, 0, 0}).has_value());
    EXPECT_FALSE(placeImageMask({1, 0, 0, std::nan(""), 0, 0}).has_value());
}

TEST(ImagePlacementTest, UprightMaskSpansItsScaledSize) {
    auto placement = placeImageMask({30, 0, 0, -20, 10, 100});
    ASSERT_TRUE(placement.has_value());
    EXPECT_FALSE(placement->rotated);
    EXPECT_EQ(placement->scaledWidth, 30);
    EXPECT_EQ(placement->scaledHeight, 20);
    // The square spans x 10 to 40 and y 80 to 100. As the cut counts both edges, the corners must
    // stop at 39 and 99 to give 30 x 20.
    DestinationRect r = visibleRect(placement->corners, 200, 200);
    EXPECT_EQ(r.x, 10);
    EXPECT_EQ(r.y, 80);
    EXPECT_EQ(r.width, 30);
    EXPECT_EQ(r.height, 20);
}

TEST(ImagePlacementTest, QuarterTurnedMaskSwapsItsSides) {
    auto placement = placeImageMask({0, -10, -20, 0, 50, 150});
    ASSERT_TRUE(placement.has_value());
    EXPECT_TRUE(placement->rotated);
    EXPECT_FALSE(placement->turnWithRowsDown);
    // Here u moves the point 10 up and v moves it 20 left, so the image's width becomes the height
    // on the page.
    DestinationRect r = visibleRect(placement->corners, 200, 200);
    EXPECT_EQ(r.width, 20);
    EXPECT_EQ(r.height, 10);
}

namespace {

// Where bitmap point (u, v) lands through a transform.
std::array<double, 2> landing(const BitmapTransform& t, double u, double v) {
    return {t.a * u + t.c * v + t.e, t.b * u + t.d * v + t.f};
}

}  // namespace

TEST(ImagePlacementTest, BitmapOfAnUprightImageLandsOnTheWholePixelsItTouches) {
    // 4 x 4 samples from (10.6, 20.3) to (50.6, 60.3), first row at the top:
    // pixels 10 to 50 across and 20 to 60 down, both included.
    const ImageTransform m{40, 0, 0, -40, 10.6, 60.3};
    const BitmapTransform t = bitmapToPage(m, 4, 4, {}, cornerBox(unitSquareCorners(m)));
    // 41 pixels over 4 samples is a step of 10.25, which a double holds exactly, so plain equality
    // works here.
    EXPECT_EQ(landing(t, 0, 0), (std::array<double, 2>{10, 20}));
    EXPECT_EQ(landing(t, 4, 4), (std::array<double, 2>{51, 61}));
    // Stored bottom row first, the same image keeps its place.
    const BitmapTransform flipped = bitmapToPage(m, 4, 4, {false, false, true}, cornerBox(unitSquareCorners(m)));
    EXPECT_EQ(landing(flipped, 0, 0), (std::array<double, 2>{10, 61}));
    EXPECT_EQ(landing(flipped, 4, 4), (std::array<double, 2>{51, 20}));
}

TEST(ImagePlacementTest, TurnedBitmapKeepsTheExactPlaceOfItsSamples) {
    // A quarter turn: sample rows run up the page from x = 50.6; the first
    // sample row is the rightmost column.
    const ImageTransform m{0, -40, 40, 0, 10.6, 60.3};
    const DeviceCorners corners = unitSquareCorners(m);
    // Stored turned: bitmap columns are sample rows, right to left; bitmap
    // rows are sample columns, bottom to top.
    const BitmapTransform t = bitmapToPage(m, 4, 4, {true, true, true}, cornerBox(corners));
    // The first sample (u 0, v 1 of the image's square) at (50.6, 60.3).
    const std::array<double, 2> first = landing(t, 4, 4);
    EXPECT_NEAR(first[0], 50.6, 1e-9);
    EXPECT_NEAR(first[1], 60.3, 1e-9);
    const std::array<double, 2> opposite = landing(t, 0, 0);
    EXPECT_NEAR(opposite[0], 10.6, 1e-9);
    EXPECT_NEAR(opposite[1], 20.3, 1e-9);
}
