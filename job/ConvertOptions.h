// Every conversion option, and the two snapshots a run takes of them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace folivex::job {

enum FrameStructure : int32_t { FramesWithPageIndex = 0, FramesWithBookmarks = 1, NoFrames = 2 };
enum OutputMode : int32_t { SingleDocument = 0, DocumentsByPages = 1 };
enum ImagesFormat : int32_t { ImagesPng = 0, ImagesJpg = 1, ImagesBmp = 2, ImagesGif = 3 };

// What the engine's open call and the page loop need for one run.
class DocumentOptions {
public:
    virtual ~DocumentOptions() = default;
    int32_t pageRange = 0;
    int32_t startPage = 1;
    int32_t endPage = 1000;
    int32_t pageZoom = 0;
    int32_t hyperlinks = 0;
    std::string ownerPassword;
    std::string userPassword;
};

// What every HTML writer reads for one run.
class HtmlOptions {
public:
    virtual ~HtmlOptions() = default;
    int32_t outputTitle = 0;
    std::string customTitle = "PDF Document Title";
    std::string keywords;
    uint32_t htmlBackground = 0xFFFFFF;
    uint32_t linkColor = 0xFF0033;
    uint32_t visitedLinkColor = 0xFF00CC;
    uint32_t activeLinkColor = 0x0000FF;
    int32_t frameStructure = FramesWithPageIndex;
    int32_t outputMode = SingleDocument;
    uint32_t bookmarksBackground = 0xFFFFFF;
    int32_t bookmarkFont = 0;
    int32_t bookmarkExpand = 0;
    int32_t navigationAlign = 0;
    uint32_t navigationBackground = 0xFFFFFF;
    int32_t ignoreImages = 1;  // 1 ("False"): pages get background images
    int32_t imagesFormat = ImagesPng;
    int32_t jpegQuality = 70;
    int32_t jpegGrayScale = 1;  // 0 ("True"): grey JPEG
};

struct ConvertOptions {
    // Output General
    int32_t pageRange = 0;
    int32_t startPage = 1;
    int32_t endPage = 1000;
    int32_t pageZoom = 0;
    int32_t openResult = 0;
    int32_t hyperlinks = 0;
    // Output Html
    int32_t outputTitle = 0;
    std::string customTitle = "PDF Document Title";
    std::string keywords;
    uint32_t htmlBackground = 0xFFFFFF;
    uint32_t linkColor = 0xFF0033;
    uint32_t visitedLinkColor = 0xFF00CC;
    uint32_t activeLinkColor = 0x0000FF;
    int32_t frameStructure = FramesWithPageIndex;
    int32_t outputMode = SingleDocument;
    uint32_t bookmarksBackground = 0xFFFFFF;
    int32_t bookmarkFont = 0;
    int32_t bookmarkExpand = 0;
    int32_t navigationAlign = 0;
    uint32_t navigationBackground = 0xFFFFFF;
    // Output Images
    int32_t ignoreImages = 1;
    int32_t imagesFormat = ImagesPng;
    int32_t jpegQuality = 70;
    int32_t jpegGrayScale = 1;
    // PDF Security
    std::string ownerPassword;
    std::string userPassword;
};

}  // namespace folivex::job
