// Regions: rectangle lists, polygon coverage under both fill rules, and the
// rectangle lists clip records carry.
#include "geometry/Region.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace folivex::geometry;

namespace {

// Builds regions from single rectangles, rectangle lists and polygons, and checks them by
// equality, by contains() at chosen pixels and by area. The area is summed over rectangles(), so
// it is only right while those rectangles do not overlap. Polygon cases start from shapes whose
// coverage can be worked out by hand and end with random ones, where windingAround gives the
// expected answer for each pixel without using Region.
int64_t pixelCount(const Region& region) {
    int64_t count = 0;
    for (const PixelRect& r : region.rectangles()) count += int64_t(r.right - r.left) * (r.bottom - r.top);
    return count;
}

// Winding number of the polygon around a point, by crossings of a ray to
// the right; an independent check of the scan conversion.
int windingAround(const std::vector<PixelPoint>& polygon, double x, double y) {
    int winding = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const PixelPoint& a = polygon[i];
        const PixelPoint& b = polygon[(i + 1) % polygon.size()];
        // Each edge owns its smaller y but not its larger one, so a ray through a vertex where the
        // outline passes on counts one crossing, not two. A horizontal edge is neither upward nor
        // downward and is skipped, which keeps the division below from dividing by zero.
        bool upward = a.y <= y && b.y > y;
        bool downward = b.y <= y && a.y > y;
        if (!upward && !downward) continue;
        double crossX = a.x + (y - a.y) * double(b.x - a.x) / double(b.y - a.y);
        // Opposite directions cancel. For the square (10,10) (20,10) (20,30) (10,30) and the point
        // (15,20), only the side at x = 20 lies to the right, giving -1; the fill rules look at
        // parity or at non-zero, so the sign does not matter.
        if (crossX > x) winding += downward ? 1 : -1;
    }
    return winding;
}

}  // namespace

TEST(RegionTest, RectangleIsRightAndBottomExclusive) {
    Region r = Region::rectangle(10, 20, 30, 25);
    EXPECT_EQ(pixelCount(r), 100);
    EXPECT_TRUE(r.contains(10, 20));
    EXPECT_TRUE(r.contains(29, 24));
    EXPECT_FALSE(r.contains(30, 24));
    EXPECT_FALSE(r.contains(29, 25));
    // No width, then a right edge left of the left one: both give an empty region, and the edges
    // are not swapped.
    EXPECT_TRUE(Region::rectangle(5, 5, 5, 10).isEmpty());
    EXPECT_TRUE(Region::rectangle(5, 5, 1, 10).isEmpty());
}

TEST(RegionTest, UnionAndIntersectionAreExact) {
    Region a = Region::rectangle(0, 0, 10, 10);
    Region b = Region::rectangle(5, 5, 15, 15);
    // 100 + 100 less the shared 5 x 5 square, which must count once.
    EXPECT_EQ(pixelCount(a.united(b)), 175);
    EXPECT_EQ(a.intersected(b), Region::rectangle(5, 5, 10, 10));
    EXPECT_TRUE(a.intersected(Region::rectangle(20, 20, 30, 30)).isEmpty());
    EXPECT_EQ(a.intersected(Region::rectangle(20, 20, 30, 30)), Region());  // every empty region is equal
    Region copy = a;
    copy.uniteWith(b);
    EXPECT_EQ(copy, a.united(b));
    EXPECT_EQ(pixelCount(a), 100);  // the copy is independent
}

TEST(RectangleListTest, TwoDisjointRectanglesRoundTrip) {
    Region two = Region::rectangle(10, 10, 20, 20).united(Region::rectangle(40, 30, 50, 35));
    std::vector<PixelRect> rects = two.rectangles();
    // The vectors are compared in order, so the upper rectangle has to come first.
    EXPECT_EQ(rects, (std::vector<PixelRect>{{10, 10, 20, 20}, {40, 30, 50, 35}}));
    EXPECT_EQ(two.bounds(), (PixelRect{10, 10, 50, 35}));
    EXPECT_EQ(Region::fromRectangles(rects), two);
}

TEST(RectangleListTest, EmptyRegionHasNoRectangles) {
    EXPECT_TRUE(Region().rectangles().empty());
    EXPECT_EQ(Region().bounds(), PixelRect{});
    EXPECT_TRUE(Region::fromRectangles({}).isEmpty());
}

TEST(RectangleListTest, NegativeCoordinatesSurvive) {
    Region r = Region::rectangle(-20, -10, 5, 3);
    EXPECT_EQ(Region::fromRectangles(r.rectangles()), r);
}

TEST(RectangleListTest, OverlappingRectanglesAreUnitedAndEmptyOnesLeftOut) {
    std::vector<PixelRect> rects = {{0, 0, 10, 10}, {5, 5, 15, 15}, {5, 0, 0, 5}, {3, 3, 3, 9}};
    Region r = Region::fromRectangles(rects);
    EXPECT_EQ(pixelCount(r), 175);
    EXPECT_EQ(r, Region::rectangle(0, 0, 10, 10).united(Region::rectangle(5, 5, 15, 15)));
}

TEST(PolygonRegionTest, RectanglePolygonCoversTheRectanglePixels) {
    std::vector<PixelPoint> square = {{10, 10}, {20, 10}, {20, 30}, {10, 30}};
    for (FillRule rule : {FillRule::EvenOdd, FillRule::Winding}) {
        EXPECT_EQ(Region::polygon(square, rule), Region::rectangle(10, 10, 20, 30));
    }
    // Reversing the points flips the sign of the winding number, which must not change what is
    // covered.
    std::vector<PixelPoint> reversed(square.rbegin(), square.rend());
    EXPECT_EQ(Region::polygon(reversed, FillRule::Winding), Region::rectangle(10, 10, 20, 30));
}

TEST(PolygonRegionTest, PixelCentresDecideAndLeftEdgesInclude) {
    // Right triangle: row y covers pixel centres x + 0.5 < 10 - (y + 0.5).
    std::vector<PixelPoint> triangle = {{0, 0}, {10, 0}, {0, 10}};
    Region r = Region::polygon(triangle, FillRule::EvenOdd);
    // Row y holds 9 - y pixels, so rows 0 to 8 give 9 + 8 + ... + 1 = 45 and row 9 gives none.
    EXPECT_EQ(pixelCount(r), 45);
    EXPECT_TRUE(r.contains(8, 0));
    EXPECT_FALSE(r.contains(9, 0));  // centre (9.5, 0.5) lies on the hypotenuse, a right edge
    EXPECT_TRUE(r.contains(0, 8));
    EXPECT_FALSE(r.contains(0, 9));
}

TEST(PolygonRegionTest, StarCentreDependsOnTheFillRule) {
    // The outline goes round the centre twice: the winding number there is -2, even but not zero,
    // so only the winding rule fills it.
    std::vector<PixelPoint> star = {{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}};
    Region evenOdd = Region::polygon(star, FillRule::EvenOdd);
    Region winding = Region::polygon(star, FillRule::Winding);
    EXPECT_FALSE(evenOdd.contains(50, 50));
    EXPECT_TRUE(winding.contains(50, 50));
    EXPECT_TRUE(evenOdd.contains(50, 10));  // a tip belongs to both
    EXPECT_TRUE(winding.contains(50, 10));
    EXPECT_GT(pixelCount(winding), pixelCount(evenOdd));
}

TEST(PolygonRegionTest, SubpathsJoinedThroughAPointKeepTheirHole) {
    // Outer square, then the inner square joined through the outer's first
    // point; the inner runs the other way round, a hole under both rules.
    std::vector<PixelPoint> compound = {{0, 0},   {100, 0}, {100, 100}, {0, 100}, {0, 0},  {0, 0},
                                        {30, 30}, {30, 70}, {70, 70},   {70, 30}, {30, 30}};
    for (FillRule rule : {FillRule::EvenOdd, FillRule::Winding}) {
        Region r = Region::polygon(compound, rule);
        EXPECT_FALSE(r.contains(50, 50));
        EXPECT_TRUE(r.contains(10, 50));
        // The inner square takes away 40 x 40 = 1600 pixels. The link from (0,0) to (30,30) is
        // walked once each way, so its two crossings cancel and leave no trace in the area.
        EXPECT_EQ(pixelCount(r), 10000 - 1600);
    }
}

TEST(PolygonRegionTest, DegenerateInputCoversNothing) {
    EXPECT_TRUE(Region::polygon(std::vector<PixelPoint>{}, FillRule::Winding).isEmpty());
    EXPECT_TRUE(Region::polygon(std::vector<PixelPoint>{{1, 1}, {5, 5}}, FillRule::Winding).isEmpty());
    EXPECT_TRUE(Region::polygon(std::vector<PixelPoint>{{0, 0}, {10, 0}, {20, 0}}, FillRule::EvenOdd).isEmpty());
    // This line runs exactly through pixel centres; its left and right edges coincide, so the span
    // between them is empty.
    EXPECT_TRUE(Region::polygon(std::vector<PixelPoint>{{0, 0}, {10, 10}, {20, 20}}, FillRule::EvenOdd).isEmpty());
}

TEST(PolygonRegionTest, HugeCoordinatesStayExact) {
    // The width, 4000000000, does not fit in 32 bits, so edge arithmetic in int32_t would
    // overflow.
    std::vector<PixelPoint> big = {{-2000000000, -5}, {2000000000, -5}, {2000000000, 5}, {-2000000000, 5}};
    Region r = Region::polygon(big, FillRule::Winding);
    // Columns are cut at plus and minus 2^28 (268435456), while the rows from -5 to 5 stay as
    // given.
    EXPECT_EQ(r, Region::rectangle(-(1 << 28), -5, 1 << 28, 5));
}

// Every pixel of random polygons agrees with an independent winding-number
// test at its centre, nudged right and down as the edge rules say.
TEST(PolygonRegionTest, RandomPolygonsMatchAPointByPointTest) {
    // A fixed seed repeats the same polygons on every run with the same library, so the round
    // named in a failure can be reproduced.
    std::mt19937 random(20020108);
    std::uniform_int_distribution<int32_t> coordinate(-5, 40);
    std::uniform_int_distribution<int> size(3, 9);
    for (int round = 0; round < 300; ++round) {
        std::vector<PixelPoint> polygon(size_t(size(random)));
        for (PixelPoint& p : polygon) p = {coordinate(random), coordinate(random)};
        for (FillRule rule : {FillRule::EvenOdd, FillRule::Winding}) {
            Region region = Region::polygon(polygon, rule);
            // The scan goes one pixel beyond the coordinate range of -5 to 40 on each side, so
            // coverage spilling over the outline is caught too.
            for (int32_t y = -6; y < 42; ++y) {
                for (int32_t x = -6; x < 42; ++x) {
                    // The nudges settle centres that lie on an edge without crossing another. With
                    // edges at most 45 high, a crossing that misses a centre does so by at least
                    // 1/90, far more than 1e-4. The y nudge is smaller still because a flat edge
                    // magnifies it: 45 across and 1 down moves the crossing by 4.5e-6, still below
                    // the x nudge.
                    int w = windingAround(polygon, x + 0.5 + 1e-4, y + 0.5 + 1e-7);
                    bool inside = rule == FillRule::EvenOdd ? (w & 1) != 0 : w != 0;
                    ASSERT_EQ(region.contains(x, y), inside) << "round " << round << " at " << x << "," << y;
                }
            }
        }
    }
}
