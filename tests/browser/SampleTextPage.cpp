// Writes a page of text runs through the real page writer for the browser
// tests, and lists the runs on standard output as JSON, one object per
// text block: {"face": ..., "size": ..., "x": ..., "y": ...}.
//   folivex-sample-text FOLDER
#include "html/PageHtmlWriter.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

using namespace folivex;

// One glyph "H" (the browser's baseline does not depend on the glyph).
engine::PageElement glyph(const char* face, int32_t size, int32_t x, int32_t y) {
    engine::TextRun run;
    run.x = x;
    run.y = y;
    run.exactX = x;
    run.exactY = y;
    run.text = u"H";
    run.faceName = face;
    run.advance = size / 2;
    run.exactAdvance = size / 2;
    run.size = size;
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: folivex-sample-text FOLDER\n", stderr);
        return 2;
    }
    // Installed faces of differing proportions, and one that is not
    // installed anywhere (the browser's default face stands in).
    const char* faces[] = {"Liberation Serif", "Liberation Sans", "DejaVu Sans", "NoSuchFace-Regular"};
    const int32_t sizes[] = {8, 10, 13, 17, 24, 36, 60};
    engine::PageContent page;
    page.width = 1000;
    page.height = 1000;
    std::string listing = "[";
    int32_t x = 20;
    for (const char* face : faces) {
        int32_t y = 20;
        for (int32_t size : sizes) {
            y += size + 20;
            page.elements.push_back(glyph(face, size, x, y));
            char entry[160];
            std::snprintf(entry, sizeof entry, "%s{\"face\":\"%s\",\"size\":%d,\"x\":%d,\"y\":%d}",
                          listing.size() > 1 ? "," : "", face, int(size), int(x), int(y));
            listing += entry;
        }
        x += 200;
    }
    listing += "]\n";
    html::PageHtmlWriter writer;
    html::PageOptions options;
    options.writeImages = false;
    writer.beginDocument();
    std::string pagePath = std::string(argv[1]) + "/pg_0001.htm";
    platform::Status written = writer.writePageHtml(page, nullptr, pagePath, "", options, 1);
    if (!written) {
        std::fprintf(stderr, "%s\n", written.failure().message.c_str());
        return 1;
    }
    std::fputs(listing.c_str(), stdout);
    return 0;
}
