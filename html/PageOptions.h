// What the page writers need to know of the conversion options: how a page
// file looks, where it goes and whether and how it gets a background image.
#pragma once

#include "platform/Rgb.h"

#include <cstdint>
#include <string>

namespace folivex::html {

// The frame structure of a converted document, in the order the option
// editor offers them.
enum class FrameStructure : int32_t {
    FramesWithPageIndex = 0,  // frame set: page index left, pages right, navigation bar on top
    FramesWithBookmarks = 1,  // the same with the bookmark tree on the left
    NoFrames = 2,             // page files only
};

// How pages are written without frames (only with FrameStructure::NoFrames).
enum class OutputMode : int32_t {
    SingleDocument = 0,    // every page in one index.htm
    DocumentsByPages = 1,  // one file per page
};

// The file format of the page background images, in the editor's order.
enum class ImagesFormat : int32_t { Png = 0, Jpg = 1, Bmp = 2, Gif = 3 };

// How many image pixels the background has to each CSS pixel of the page, in
// the editor's order: 2x is for screens of two device pixels to a CSS pixel
// and for reading at 200 % zoom.
enum class BackgroundResolution : int32_t { Single = 0, Double = 1 };

struct PageOptions {
    std::string keywords;                                                 // keywords meta element; empty: none
    platform::Rgb htmlBackground{255, 255, 255};                          // page background (also of the bookmark page)
    platform::Rgb linkColor{51, 0, 255};                                  // unvisited links
    platform::Rgb visitedLinkColor{204, 0, 255};                          // visited links
    platform::Rgb activeLinkColor{255, 0, 0};                             // active and hovered links
    FrameStructure frameStructure = FrameStructure::FramesWithPageIndex;  // frames around the pages
    OutputMode outputMode = OutputMode::SingleDocument;                   // one file or one per page (no frames only)
    bool writeImages = true;                        // each page gets a background image (Ignore Images "False")
    ImagesFormat imagesFormat = ImagesFormat::Png;  // format of the background images
    int32_t jpegQuality = 70;                       // JPEG quality in percent (jpg only), as entered
    bool greyJpeg = false;                          // JPEG images in grey, not colour (jpg only; "True")
    bool usePdfFonts = true;                        // the PDF's embedded fonts as web fonts ("Yes")
    // Image pixels to a page pixel along each side: 1x or 2x.
    BackgroundResolution backgroundResolution = BackgroundResolution::Single;
    // Of the document being converted, set by the driver for each document:
    std::string documentTitle;  // the frame set's title; empty: the page file's name stands for it
    std::string language;       // the PDF's /Lang as it stands; empty: none

    friend bool operator==(const PageOptions&, const PageOptions&) = default;
};

// The background image's pixels along each side of one page pixel.
constexpr int32_t backgroundScaleOf(const PageOptions& options) {
    return options.backgroundResolution == BackgroundResolution::Double ? 2 : 1;
}

// True when every page goes into one index.htm.
constexpr bool isSingleDocument(const PageOptions& options) {
    return options.frameStructure == FrameStructure::NoFrames && options.outputMode == OutputMode::SingleDocument;
}

}  // namespace folivex::html
