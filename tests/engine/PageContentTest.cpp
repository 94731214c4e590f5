#include "engine/PageContent.h"

#include <gtest/gtest.h>

using namespace folivex::engine;

TEST(ImageBlockTest, HeaderHoldsBitmapInfoLayout) {
    ImageBlock block;
    block.setBitmapSize(3, 2);
    EXPECT_EQ(block.header[0], 40);
    EXPECT_EQ(block.srcWidth(), 3);
    EXPECT_EQ(block.srcHeight(), 2);
    EXPECT_EQ(block.header[12], 1);
    EXPECT_EQ(block.header[14], 32);
    EXPECT_EQ(ImageBlock::rowBytes(3), 12u);
}

TEST(ColorWordTest, RedSitsInTheLowestByte) {
    ColorWord c = makeColorWord(0x33, 0x00, 0xFF);
    EXPECT_EQ(c, 0xFF0033u);
    EXPECT_EQ(redOf(c), 0x33);
    EXPECT_EQ(blueOf(c), 0xFF);
}
