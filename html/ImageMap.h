// The page's background image under the text, and in per-page mode the
// page's link areas as a client-side image map over it.
#pragma once

#include "engine/PageContent.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace folivex::html {

// True when following the URI would run script in the browser (javascript:,
// vbscript:, data:), however its scheme is cased or padded.
bool isScriptUri(std::string_view uri);

// The href a link target becomes, not yet escaped, or nothing when the link
// must not be written. A page link names the page file of that page counted
// from firstPage, with pagePath's extension.
std::optional<std::string> linkHref(std::string_view target, std::string_view pagePath, int firstPage);

struct BackgroundImage {
    std::string_view imageFile;  // full path, or empty when none was produced
    int32_t width = 0;
    int32_t height = 0;
    int64_t top = 0;
    // Link areas to lay over the image; null when none are written.
    const engine::LinkList* links = nullptr;
    std::string_view pagePath;
    int firstPage = 1;
};

void appendBackgroundImage(std::string& out, const BackgroundImage& image);

}  // namespace folivex::html
