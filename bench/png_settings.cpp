// Measures the page image encoders on page backgrounds given as PNG files
// (for example pdftoppm renders of PDFs whose text was made invisible):
// time per page and bytes per page for a range of PNG settings, and for
// the JPEG, GIF and BMP writers for comparison.
//
//   bench_png_settings [--runs N] [--only NAME-PART] page1.png page2.png ...

#include "html/ImageFiles.h"
#include "html/PageRaster.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace folivex::html;
namespace fs = std::filesystem;

namespace {

// Returns null if the file cannot be read as a PNG or the raster cannot be created; main then
// reports the path and goes on.
std::unique_ptr<PageRaster> loadRaster(const std::string& path) {
    cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
    std::unique_ptr<PageRaster> raster;
    if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS)
        raster = PageRaster::create(cairo_image_surface_get_width(image), cairo_image_surface_get_height(image));
    if (raster) {
        // White goes down first, so transparent parts of the PNG end up as white page instead of
        // whatever the new raster held.
        cairo_set_source_rgb(raster->context(), 1, 1, 1);
        cairo_paint(raster->context());
        cairo_set_source_surface(raster->context(), image, 0, 0);
        cairo_paint(raster->context());
    }
    // Cairo returns an error surface, not null, when loading fails, so destroying it is right on
    // every path.
    cairo_surface_destroy(image);
    return raster;
}

// One row of the table: its label, the extension for its files and a call that hides which encoder
// and settings are behind it.
struct Candidate {
    std::string name;
    std::string extension;
    std::function<folivex::platform::Status(const PageRaster&, const std::string&)> write;
};

const char* filterName(PngRowFilter f) {
    // Indexed by the value of PngRowFilter, so the names must stay in the order of its
    // enumerators.
    const char* names[] = {"none", "sub", "up", "avg", "paeth", "adaptive"};
    return names[int(f)];
}

Candidate pngCandidate(const std::string& name, PngSettings settings) {
    // The settings are captured by value because the candidate outlives this call.
    return {name, ".png",
            [settings](const PageRaster& r, const std::string& p) { return writePngFile(r, p, settings); }};
}

// Builds 50 candidates: 6 levels by 5 filters for rgb, 5 levels by 3 filters for palette, then the
// default PNG, two JPEGs, GIF and BMP. The names are what --only searches.
std::vector<Candidate> candidates() {
    std::vector<Candidate> list;
    for (int level : {1, 2, 3, 6, 9, 12})
        for (PngRowFilter filter :
             {PngRowFilter::None, PngRowFilter::Sub, PngRowFilter::Up, PngRowFilter::Paeth, PngRowFilter::Adaptive}) {
            PngSettings settings{level, filter};
            // Switched off for the rgb rows, so that the level and filter in the label are the
            // ones being compared.
            settings.paletteWhenFewColors = false;
            list.push_back(pngCandidate("rgb level " + std::to_string(level) + " " + filterName(filter), settings));
        }
    for (int level : {1, 3, 6, 9, 12})
        for (PngRowFilter filter : {PngRowFilter::None, PngRowFilter::Sub, PngRowFilter::Up}) {
            PngSettings settings;
            // Both levels get the same value, so the single number in the label describes the row.
            settings.paletteCompressionLevel = level;
            settings.repeatedRowsCompressionLevel = level;
            settings.paletteRowFilter = filter;
            list.push_back(pngCandidate("palette level " + std::to_string(level) + " " + filterName(filter), settings));
        }
    list.push_back(pngCandidate("png (chosen defaults)", PngSettings{}));
    list.push_back({"jpeg quality 70", ".jpg",
                    [](const PageRaster& r, const std::string& p) { return writeJpegFile(r, p, 70, false); }});
    list.push_back({"jpeg quality 70 grey", ".jpg",
                    [](const PageRaster& r, const std::string& p) { return writeJpegFile(r, p, 70, true); }});
    list.push_back({"gif", ".gif", [](const PageRaster& r, const std::string& p) { return writeGifFile(r, p); }});
    list.push_back({"bmp", ".bmp", [](const PageRaster& r, const std::string& p) { return writeBmpFile(r, p); }});
    return list;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 3;
    std::string only;
    std::vector<std::unique_ptr<PageRaster>> pages;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--runs" && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--only" && i + 1 < argc) {
            // Matches any part of a name, so "palette level 1" also selects the level 12 rows.
            only = argv[++i];
        } else if (auto raster = loadRaster(arg)) {
            pages.push_back(std::move(raster));
        } else {
            std::fprintf(stderr, "cannot read %s\n", arg.c_str());
        }
    }
    if (pages.empty()) {
        std::fprintf(stderr, "usage: bench_png_settings [--runs N] [--only NAME-PART] page.png ...\n");
        return 2;
    }
    // The process id keeps runs going on at the same time out of each other's folder.
    fs::path folder = fs::temp_directory_path() / ("folivex-bench-" + std::to_string(getpid()));
    fs::create_directories(folder);
    std::printf("%zu pages, best of %d runs\n%-34s %10s %12s\n", pages.size(), runs, "encoder", "ms/page", "KiB/page");
    for (const Candidate& c : candidates()) {
        if (!only.empty() && c.name.find(only) == std::string::npos) continue;
        // Larger than any real time, so the first run replaces it; runs is at least 1.
        double best = 1e300;
        uintmax_t bytes = 0;
        for (int run = 0; run < runs; ++run) {
            // Reset for each run, so the size printed is that of the last run and not a sum over
            // all of them.
            bytes = 0;
            auto start = std::chrono::steady_clock::now();
            for (size_t p = 0; p < pages.size(); ++p) {
                // Named by page index, so later runs, and candidates with the same extension,
                // overwrite the files instead of filling the disk.
                std::string path = (folder / ("p" + std::to_string(p) + c.extension)).string();
                if (!c.write(*pages[p], path).ok()) std::fprintf(stderr, "write failed: %s\n", path.c_str());
                bytes += fs::file_size(path);
            }
            // Keeps the fastest pass over all pages, since other work on the machine can only add
            // time. The span covers writing the files and asking for their sizes, but not loading
            // the pages.
            best = std::min(
                best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        // Both figures are per page: with two pages, a best pass of 30 ms prints 15.00 and 4096
        // bytes print 2.0.
        std::printf("%-34s %10.2f %12.1f\n", c.name.c_str(), best / pages.size(), bytes / 1024.0 / pages.size());
    }
    fs::remove_all(folder);
    return 0;
}
