// Regions: rectangle lists, polygon coverage under both fill rules, and the
// RGNDATA layout page records carry.
#include "html/Region.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace folivex::html;

namespace {

// Writes each word low byte first by shifting, so the result does not depend on the host's byte
// order: 32 becomes 20 00 00 00.
std::vector<uint8_t> littleEndian(std::initializer_list<uint32_t> words) {
    std::vector<uint8_t> bytes;
    for (uint32_t w : words) {
        for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(w >> (8 * i)));
    }
    return bytes;
}

// Sums rectangle areas, which equals the number of covered pixels only while the region's
// rectangles do not overlap. An overlap would be counted twice and show up as a wrong total.
int64_t pixelCount(const Region& region) {
    int64_t count = 0;
    for (const RegionRect& r : region.rectangles()) count += int64_t(r.right - r.left) * (r.bottom - r.top);
    return count;
}

// Winding number of the polygon around a point, by crossings of a ray to
// the right; an independent check of the scan conversion.
int windingAround(const std::vector<RegionPoint>& polygon, double x, double y) {
    int winding = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const RegionPoint& a = polygon[i];
        // The index wraps so that the last point joins the first, closing the polygon without a
        // repeated point.
        const RegionPoint& b = polygon[(i + 1) % polygon.size()];
        // Each edge includes its end with the smaller y and excludes the other. A vertex level
        // with the ray is therefore not counted twice where two edges pass through it, and
        // horizontal edges match neither test.
        bool upward = a.y <= y && b.y > y;
        bool downward = b.y <= y && a.y > y;
        if (!upward && !downward) continue;
        // The skip above leaves only edges whose ends differ in y, so the divisor is not zero.
        double crossX = a.x + (y - a.y) * double(b.x - a.x) / double(b.y - a.y);
        // Which direction counts as positive does not matter here, since the callers test only for
        // odd or nonzero.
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
    // Equal or reversed sides give an empty region; reversed ones are not swapped into order.
    EXPECT_TRUE(Region::rectangle(5, 5, 5, 10).isEmpty());
    EXPECT_TRUE(Region::rectangle(5, 5, 1, 10).isEmpty());
}

TEST(RegionTest, UnionAndIntersectionAreExact) {
    Region a = Region::rectangle(0, 0, 10, 10);
    Region b = Region::rectangle(5, 5, 15, 15);
    // 100 + 100 pixels less the 5 x 5 overlap makes 175.
    EXPECT_EQ(pixelCount(a.united(b)), 175);
    EXPECT_EQ(a.intersected(b), Region::rectangle(5, 5, 10, 10));
    EXPECT_TRUE(a.intersected(Region::rectangle(20, 20, 30, 30)).isEmpty());
    EXPECT_EQ(a.intersected(Region::rectangle(20, 20, 30, 30)), Region());  // every empty region is equal
    Region copy = a;
    copy.uniteWith(b);
    EXPECT_EQ(copy, a.united(b));
    EXPECT_EQ(pixelCount(a), 100);  // the copy is independent
}

TEST(RegionDataTest, TwoDisjointRectanglesRoundTrip) {
    Region two = Region::rectangle(10, 10, 20, 20).united(Region::rectangle(40, 30, 50, 35));
    std::vector<uint8_t> data = two.toRegionData();
    // Eight header words come first: header size 32, type 1, two rectangles, 2 * 16 = 32 bytes of
    // them, then the bounds 10, 10, 50, 35 enclosing both. The rectangles follow as left, top,
    // right, bottom.
    std::vector<uint8_t> expected = littleEndian({32, 1, 2, 32, 10, 10, 50, 35, 10, 10, 20, 20, 40, 30, 50, 35});
    EXPECT_EQ(data, expected);
    std::optional<Region> back = Region::fromRegionData(data);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, two);
    EXPECT_EQ(back->rectangles().size(), 2u);
}

TEST(RegionDataTest, EmptyRegionHasAHeaderAndNoRectangles) {
    std::vector<uint8_t> data = Region().toRegionData();
    EXPECT_EQ(data, littleEndian({32, 1, 0, 0, 0, 0, 0, 0}));
    std::optional<Region> back = Region::fromRegionData(data);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->isEmpty());
}

TEST(RegionDataTest, NegativeCoordinatesSurvive) {
    // The words are plain 32-bit values, so -20 travels as 0xFFFFFFEC and has to be read back as
    // signed.
    Region r = Region::rectangle(-20, -10, 5, 3);
    std::optional<Region> back = Region::fromRegionData(r.toRegionData());
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, r);
}

TEST(RegionDataTest, MalformedDataIsRefused) {
    // The valid base for the cases below. It is asserted first so that a refusal can be put down
    // to the one thing a case changes.
    std::vector<uint8_t> good = littleEndian({32, 1, 1, 16, 0, 0, 5, 5, 0, 0, 5, 5});
    ASSERT_TRUE(Region::fromRegionData(good));
    struct Case {
        const char* name;
        std::vector<uint8_t> data;
    };
    std::vector<uint8_t> cut(good.begin(), good.end() - 1);
    std::vector<uint8_t> longer = good;
    longer.push_back(0);
    // The count beyond data is chosen to wrap: 0x10000001 * 16 is 0x100000010, whose low 32 bits
    // are 16, exactly the stated byte size. A size check done in 32 bits would accept it.
    std::vector<Case> cases = {
        {"no bytes", {}},
        {"short header", std::vector<uint8_t>(good.begin(), good.begin() + 20)},
        {"header size", littleEndian({40, 1, 1, 16, 0, 0, 5, 5, 0, 0, 5, 5})},
        {"type", littleEndian({32, 2, 1, 16, 0, 0, 5, 5, 0, 0, 5, 5})},
        {"byte size", littleEndian({32, 1, 1, 32, 0, 0, 5, 5, 0, 0, 5, 5})},
        {"count beyond data", littleEndian({32, 1, 0x10000001, 16, 0, 0, 5, 5, 0, 0, 5, 5})},
        {"cut rectangle", cut},
        {"trailing bytes", longer},
        {"inverted rectangle", littleEndian({32, 1, 1, 16, 0, 0, 5, 5, 5, 0, 0, 5})},
    };
    for (const Case& c : cases) EXPECT_FALSE(Region::fromRegionData(c.data)) << c.name;
}

TEST(RegionDataTest, OverlappingRectanglesAreUnited) {
    // The two squares share 25 pixels, so a reader that merely kept both rectangles would give 200
    // instead of 175.
    std::vector<uint8_t> data = littleEndian({32, 1, 2, 32, 0, 0, 15, 15, 0, 0, 10, 10, 5, 5, 15, 15});
    std::optional<Region> r = Region::fromRegionData(data);
    ASSERT_TRUE(r);
    EXPECT_EQ(pixelCount(*r), 175);
}

TEST(PolygonRegionTest, RectanglePolygonCoversTheRectanglePixels) {
    std::vector<RegionPoint> square = {{10, 10}, {20, 10}, {20, 30}, {10, 30}};
    for (FillRule rule : {FillRule::EvenOdd, FillRule::Winding}) {
        EXPECT_EQ(Region::polygon(square, rule), Region::rectangle(10, 10, 20, 30));
    }
    // Running the other way round turns the winding number from 1 to -1, which still counts as
    // inside because the rule asks for nonzero.
    std::vector<RegionPoint> reversed(square.rbegin(), square.rend());
    EXPECT_EQ(Region::polygon(reversed, FillRule::Winding), Region::rectangle(10, 10, 20, 30));
}

TEST(PolygonRegionTest, PixelCentresDecideAndLeftEdgesInclude) {
    // Right triangle: row y covers pixel centres x + 0.5 < 10 - (y + 0.5).
    std::vector<RegionPoint> triangle = {{0, 0}, {10, 0}, {0, 10}};
    Region r = Region::polygon(triangle, FillRule::EvenOdd);
    // Row 0 covers x 0 to 8, nine pixels, and each row below has one fewer: 9 + 8 + ... + 0 = 45.
    EXPECT_EQ(pixelCount(r), 45);
    EXPECT_TRUE(r.contains(8, 0));
    EXPECT_FALSE(r.contains(9, 0));  // centre (9.5, 0.5) lies on the hypotenuse, a right edge
    EXPECT_TRUE(r.contains(0, 8));
    EXPECT_FALSE(r.contains(0, 9));
}

TEST(PolygonRegionTest, StarCentreDependsOnTheFillRule) {
    // The outline crosses itself and runs twice around the middle. A winding number of 2 is even,
    // hence outside under EvenOdd, but nonzero, hence inside under Winding.
    std::vector<RegionPoint> star = {{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}};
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
    std::vector<RegionPoint> compound = {{0, 0},   {100, 0}, {100, 100}, {0, 100},  {0, 0},
                                         {0, 0},   {30, 30}, {30, 70},   {70, 70},  {70, 30}, {30, 30}};
    for (FillRule rule : {FillRule::EvenOdd, FillRule::Winding}) {
        Region r = Region::polygon(compound, rule);
        EXPECT_FALSE(r.contains(50, 50));
        EXPECT_TRUE(r.contains(10, 50));
        // 100 * 100 less the 40 * 40 hole. The link from (0, 0) to (30, 30) is walked once each
        // way, the return being the closing edge, so it adds and removes no pixels.
        EXPECT_EQ(pixelCount(r), 10000 - 1600);
    }
}

TEST(PolygonRegionTest, DegenerateInputCoversNothing) {
    EXPECT_TRUE(Region::polygon(std::vector<RegionPoint>{}, FillRule::Winding).isEmpty());
    EXPECT_TRUE(Region::polygon(std::vector<RegionPoint>{{1, 1}, {5, 5}}, FillRule::Winding).isEmpty());
    EXPECT_TRUE(Region::polygon(std::vector<RegionPoint>{{0, 0}, {10, 0}, {20, 0}}, FillRule::EvenOdd).isEmpty());
    // This line runs exactly through pixel centres such as (0.5, 0.5), yet the way out and the way
    // back cancel and nothing is covered.
    EXPECT_TRUE(Region::polygon(std::vector<RegionPoint>{{0, 0}, {10, 10}, {20, 20}}, FillRule::EvenOdd).isEmpty());
}

TEST(PolygonRegionTest, HugeCoordinatesStayExact) {
    // The sides are 4,000,000,000 long, more than a 32-bit difference can hold.
    std::vector<RegionPoint> big = {{-2000000000, -5}, {2000000000, -5}, {2000000000, 5}, {-2000000000, 5}};
    Region r = Region::polygon(big, FillRule::Winding);
    // The x coordinates come back limited to 2^28 on either side, while the y range is kept as
    // given.
    EXPECT_EQ(r, Region::rectangle(-(1 << 28), -5, 1 << 28, 5));
}

// Every pixel of random polygons agrees with an independent winding-number
// test at its centre, nudged right and down as the edge rules say.
TEST(PolygonRegionTest, RandomPolygonsMatchAPointByPointTest) {
    // The fixed seed repeats the same polygons on each run with a given standard library, so the
    // round number in a failure leads back to its polygon.
    std::mt19937 random(20020108);
    std::uniform_int_distribution<int32_t> coordinate(-5, 40);
    std::uniform_int_distribution<int> size(3, 9);
    for (int round = 0; round < 300; ++round) {
        // Points are not filtered, so repeated points, flat polygons and self-crossings can all
        // turn up.
        std::vector<RegionPoint> polygon(size_t(size(random)));
        for (RegionPoint& p : polygon) p = {coordinate(random), coordinate(random)};
        for (FillRule rule : {FillRule::EvenOdd, FillRule::Winding}) {
            Region region = Region::polygon(polygon, rule);
            // The scan reaches past the coordinate range of -5 to 40 on every side, so pixels
            // wrongly covered just outside a polygon are caught too.
            for (int32_t y = -6; y < 42; ++y) {
                for (int32_t x = -6; x < 42; ++x) {
                    // The nudges settle centres lying exactly on an edge. An edge moves at most 45
                    // in x per unit of y, so the y nudge shifts a crossing by no more than
                    // 0.0000045, far below the x nudge of 0.0001. Centres off an edge are at least
                    // 1/90 from its crossing, so no nudge carries them over it.
                    int w = windingAround(polygon, x + 0.5 + 1e-4, y + 0.5 + 1e-7);
                    bool inside = rule == FillRule::EvenOdd ? (w & 1) != 0 : w != 0;
                    ASSERT_EQ(region.contains(x, y), inside) << "round " << round << " at " << x << "," << y;
                }
            }
        }
    }
}
