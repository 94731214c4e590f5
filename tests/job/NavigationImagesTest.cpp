/*
 * Opens the GIF files found in the images folder of the build with giflib and compares them with a
 * table of names and sizes. For an entry the path leads from the raw signature through the decoded
 * file to its single image and the pixels in it. The decoding has to come first, since the image
 * count, the transparent colour and the pixels are filled in by it.
 */
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct ExpectedPicture {
    const char* name;
    int width;
    int height;
};

constexpr ExpectedPicture toolBar(const char* name) { return {name, 20, 20}; }
constexpr ExpectedPicture treeNode(const char* name) { return {name, 16, 22}; }

const ExpectedPicture pictures[] = {
    toolBar("pg_lpane1"),      toolBar("pg_lpane2"),     toolBar("pg_index"),       toolBar("pg_bmark"),
    toolBar("pg_first"),       toolBar("pg_first2"),     toolBar("pg_back"),        toolBar("pg_back2"),
    toolBar("pg_next"),        toolBar("pg_next2"),      toolBar("pg_end"),         toolBar("pg_end2"),
    toolBar("pg_hisback"),     toolBar("pg_hisnext"),    toolBar("pg_zoomout"),     toolBar("pg_zoomin"),
    toolBar("pg_print"),       toolBar("pg_fullscr"),    {"pg_page", 16, 16},       {"pg_page2", 16, 16},
    treeNode("pg_bopen"),      treeNode("pg_bclosed"),   treeNode("pg_bdoc"),       treeNode("pg_bmnode"),
    treeNode("pg_bmlastnode"), treeNode("pg_bpnode"),    treeNode("pg_bplastnode"), treeNode("pg_bnode"),
    treeNode("pg_blastnode"),  treeNode("pg_bvertline"), treeNode("pg_bblank"),
};

// Lets unique_ptr close the file, also when a failed assertion leaves the test early. The error
// code of closing is dropped, and a null pointer never gets here.
struct GifCloser {
    void operator()(GifFileType* gif) const {
        int ignored;
        DGifCloseFile(gif, &ignored);
    }
};

}  // namespace

TEST(NavigationImagesTest, EveryPictureIsATransparentGif89aOfItsSize) {
    std::string folder = std::string(FOLIVEX_BINARY_DIR) + "/images/";
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << "the build draws the pictures into " << folder;
    for (const ExpectedPicture& expected : pictures) {
        SCOPED_TRACE(expected.name);
        std::string path = folder + expected.name + ".gif";
        // Zeroed so that a missing or short file compares unequal instead of leaving stray bytes.
        // There is no room for a terminator, hence the explicit length of 6 below.
        char signature[6] = {};
        std::ifstream(path, std::ios::binary).read(signature, sizeof signature);
        EXPECT_EQ(std::string(signature, 6), "GIF89a");
        int error = 0;
        std::unique_ptr<GifFileType, GifCloser> gif(DGifOpenFileName(path.c_str(), &error));
        ASSERT_TRUE(gif);
        ASSERT_EQ(DGifSlurp(gif.get()), GIF_OK);
        ASSERT_EQ(gif->ImageCount, 1);
        EXPECT_EQ(gif->SWidth, expected.width);
        EXPECT_EQ(gif->SHeight, expected.height);
        GraphicsControlBlock control;
        // This fails when the image has no graphics control block, the place where a GIF names its
        // transparent colour.
        ASSERT_EQ(DGifSavedExtensionToGCB(gif.get(), 0, &control), GIF_OK);
        // giflib gives -1 when the block names no transparent colour.
        ASSERT_GE(control.TransparentColor, 0);
        const SavedImage& image = gif->SavedImages[0];
        int transparent = 0;
        // A pixel is one byte holding a colour index, row after row, so a 20 by 20 picture has 400
        // to compare.
        for (int i = 0; i < expected.width * expected.height; ++i)
            transparent += image.RasterBits[i] == control.TransparentColor;
        // The blank tree node is the one picture with nothing drawn: all 16 * 22 = 352 pixels must
        // be transparent. The others need at least one pixel of each sort.
        bool blank = std::string(expected.name) == "pg_bblank";
        if (blank) EXPECT_EQ(transparent, expected.width * expected.height);
        else EXPECT_LT(transparent, expected.width * expected.height) << "something is drawn";
        EXPECT_GT(transparent, 0) << "the background shows through";
    }
}
