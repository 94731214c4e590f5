// Every conversion option, in the order the option editor shows them. The
// defaults are those of a missing "Settings.ini". How each option is stored
// in that file is the business of ConvertOptionsFile alone. Enumerations
// list their choices in the editor's order, from 0; for a yes/no the comment
// names the editor's choice that means true.
#pragma once

#include "html/PageOptions.h"
#include "platform/Rgb.h"

#include <cstdint>
#include <string>

namespace folivex::job {

using html::BackgroundResolution;
using html::FrameStructure;
using html::ImagesFormat;
using html::OutputMode;
using platform::Rgb;

// Which pages of each PDF are converted.
enum class PageSelection : int32_t {
    AllPages = 0,       // every page
    SelectedPages = 1,  // only startPage..endPage
};

// The font family of the bookmark tree, in the editor's order.
enum class BookmarkFont : int32_t {
    Helvetica = 0,  // "Helvetica, Arial, sans-serif"
    Times = 1,      // "Times New Roman, Times, serif"
    Courier = 2,    // "Courier New, Courier, mono"
    Verdana = 3,    // "Verdana, Arial, Helvetica, sans-serif"
    Geneva = 4,     // "Geneva, Arial, Helvetica, sans-serif"
};

// Where the navigation bar's buttons sit, in the editor's order.
enum class NavigationAlign : int32_t { Left = 0, Right = 1, Center = 2 };

struct ConvertOptions {
    // Output General
    PageSelection pageRange = PageSelection::AllPages;  // all pages, or only startPage..endPage
    int32_t startPage = 1;                              // first selected page, 1-based, as entered (the run clamps it)
    int32_t endPage = 1000;                             // last selected page, inclusive, as entered (the run clamps it)
    int32_t pageZoom = 0;     // zoom index: pages rendered at 100 + 10 x index pixels per inch ("1.0".."2.0")
    bool openResult = true;   // open the result page or folder when a run ends ("Yes")
    bool writeLinks = false;  // write the PDF's links as link areas on the pages ("Unable")

    // Output Html
    bool useCustomTitle = false;                          // title the frame set with customTitle ("Custom Title")
    std::string customTitle = "PDF Document Title";       // the custom title text
    html::PageOptions page;                               // keywords, colours, frames and images: what page files need
    Rgb bookmarksBackground{255, 255, 255};               // background of the page index page
    BookmarkFont bookmarkFont = BookmarkFont::Helvetica;  // font family of the bookmark tree
    int32_t bookmarkExpand = 0;                           // kept as stored; nothing consults it, the editor hides it
    NavigationAlign navigationAlign = NavigationAlign::Left;  // alignment of the navigation bar's buttons
    Rgb navigationBackground{255, 255, 255};                  // background of the navigation bar page

    // PDF Security
    std::string ownerPassword;  // owner password handed to the PDF engine on open
    std::string userPassword;   // user password handed to the PDF engine on open

    friend bool operator==(const ConvertOptions&, const ConvertOptions&) = default;
};

}  // namespace folivex::job
