/*
 * Pins two storage layouts with worked numbers: rows of a 3-pixel-wide image take 12 bytes without
 * padding, so two fill 24, and a colour word holds red lowest, then green, then blue.
 */
#include "engine/PageContent.h"
#include "engine/ImageBitmap.h"

#include <gtest/gtest.h>

using namespace folivex::engine;

TEST(ImageBlockTest, RowsRunFromTheTopFourBytesAPixel) {
    ImageBlock block;
    ASSERT_TRUE(allocateBitmap(block, 3, 2));
    EXPECT_EQ(block.width, 3);
    EXPECT_EQ(block.height, 2);
    EXPECT_EQ(block.stride, 12u);
    EXPECT_EQ(block.pixels.size(), 24u);
    EXPECT_EQ(block.row(0), block.pixels.data());
    EXPECT_EQ(block.row(1), block.pixels.data() + 12);
}

TEST(ColorWordTest, RedSitsInTheLowestByte) {
    ColorWord c = makeColorWord(0x33, 0x00, 0xFF);
    EXPECT_EQ(c, 0xFF0033u);
    EXPECT_EQ(redOf(c), 0x33);
    EXPECT_EQ(blueOf(c), 0xFF);
}
