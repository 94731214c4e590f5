/*
 * Checks that a snapshot copies the options into a document part and an HTML part that later edits
 * cannot change, and that an installed refresh callback edits the live options before the copy is
 * made. Both tests start from the same sample. The callback stays in force between calls until an
 * empty one replaces it, so the test that installs it also has to remove it.
 */
#include "job/OptionsSnapshot.h"

#include <gtest/gtest.h>

using namespace folivex::job;

namespace {

// The six colours run from 11 to 16 without a repeat, so a snapshot that mixes up two of them
// fails.
ConvertOptions sample() {
    ConvertOptions o;
    o.pageRange = 1, o.startPage = 2, o.endPage = 3, o.pageZoom = 4, o.openResult = 1, o.hyperlinks = 1;
    o.outputTitle = 1, o.customTitle = "Title", o.keywords = "k";
    o.htmlBackground = 11, o.linkColor = 12, o.visitedLinkColor = 13, o.activeLinkColor = 14;
    o.frameStructure = 2, o.outputMode = 1, o.bookmarksBackground = 15, o.bookmarkFont = 3, o.bookmarkExpand = 9;
    o.navigationAlign = 2, o.navigationBackground = 16, o.ignoreImages = 0, o.imagesFormat = 1;
    o.jpegQuality = 55, o.jpegGrayScale = 0, o.ownerPassword = "own", o.userPassword = "use";
    return o;
}

TEST(OptionsSnapshotTest, CopiesEveryFieldByValue) {
    ConvertOptions options = sample();
    OptionsSnapshot snapshot = takeOptionsSnapshot(options);
    ASSERT_TRUE(snapshot.document && snapshot.html);
    options = ConvertOptions{};  // later edits never reach the run

    const DocumentOptions& d = *snapshot.document;
    EXPECT_EQ(std::tie(d.pageRange, d.startPage, d.endPage, d.pageZoom, d.hyperlinks, d.ownerPassword, d.userPassword),
              std::make_tuple(1, 2, 3, 4, 1, std::string("own"), std::string("use")));
    const HtmlOptions& h = *snapshot.html;
    EXPECT_EQ(std::tie(h.outputTitle, h.customTitle, h.keywords), std::make_tuple(1, std::string("Title"), std::string("k")));
    EXPECT_EQ(std::tie(h.htmlBackground, h.linkColor, h.visitedLinkColor, h.activeLinkColor, h.bookmarksBackground,
                       h.navigationBackground),
              std::make_tuple(11u, 12u, 13u, 14u, 15u, 16u));
    EXPECT_EQ(std::tie(h.frameStructure, h.outputMode, h.bookmarkFont, h.bookmarkExpand, h.navigationAlign,
                       h.ignoreImages, h.imagesFormat, h.jpegQuality, h.jpegGrayScale),
              std::make_tuple(2, 1, 3, 9, 2, 0, 1, 55, 0));
}

TEST(OptionsSnapshotTest, InstalledRefreshRunsFirst) {
    ConvertOptions options = sample();
    installOptionsRefresh([](ConvertOptions& shown) {
        shown.customTitle = "PDF Document Title";
        shown.userPassword = "typed";
    });
    // The refresh runs inside this call and writes to the caller's own options, so the new title
    // shows up in both the options and the snapshot.
    OptionsSnapshot snapshot = takeOptionsSnapshot(options);
    // Removed before the checks: left in place, it would overwrite the "Edited" title below and
    // reach into later tests.
    installOptionsRefresh({});
    EXPECT_EQ(options.customTitle, "PDF Document Title");
    EXPECT_EQ(snapshot.html->customTitle, "PDF Document Title");
    EXPECT_EQ(snapshot.document->userPassword, "typed");

    options.customTitle = "Edited";
    EXPECT_EQ(takeOptionsSnapshot(options).html->customTitle, "Edited");  // removed: no refresh
}

}  // namespace
