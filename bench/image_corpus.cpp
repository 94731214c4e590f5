// Checks image capture over corpus files: every image or stencil mask that
// `pdfimages -list` lists for a page must yield an Image element unless it
// lies wholly off the page (or is a JPEG-encoded stencil mask, which is
// dumped to a file instead). "draws" counts the images the library hands
// over, which exceeds the listing where an image is drawn repeatedly (the
// tiles of a pattern).
//
//   bench_image_corpus [file.pdf ...]
//
// Without arguments it runs over the image-heavy files of the corpus
// ($FOLIVEX_CORPUS_DIR, else the one beside the source tree). Prints
// one line per file and the pages where the counts differ.
#include "engine/Document.h"
#include "platform/ProcessState.h"
#include "support/ImageCaptureHarness.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace folivex;

namespace {

const char* const ImageHeavyFiles[] = {
    "tracemonkey.pdf",
    "naacl06-shinyama.pdf",
    "chelsea_pdta.pdf",
    "nlp2004slides.pdf",
    "masks.pdf",
    "imagemagick-images.pdf",
    "2b.pdf",
    "issue17147.pdf",
    "scan-bad.pdf",
    "issue12963.pdf",
    "alphatrans.pdf",
    "GeoTopo-komprimiert.pdf",
    "freeculture.pdf",
    "sicp.pdf",
    "ca-warn-report.pdf",
    "pdfjs_wikipedia.pdf",
    "issue5747.pdf",
    "graph_ocred.pdf",
    "pr-136-example.pdf",
    "issue14415.pdf",
};

constexpr int Resolution = 100;

struct FileCounts {
    int listed = 0;
    int callbacks = 0;
    int offPage = 0;
    int elements = 0;
    int jpegMasks = 0;
    std::vector<std::string> differences;
};

// Images and stencil masks per page as pdfimages lists them (explicit and
// soft masks belong to their image and are not counted).
std::map<int, int> listedImagesPerPage(const std::string& pdf) {
    std::map<int, int> perPage;
    const std::string command = "pdfimages -list '" + pdf + "' 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return perPage;
    char line[512];
    int lineNumber = 0;
    while (std::fgets(line, sizeof line, pipe.get())) {
        if (++lineNumber <= 2) continue;
        std::istringstream fields(line);
        int page = 0, number = 0;
        std::string type;
        if (fields >> page >> number >> type && (type == "image" || type == "stencil")) ++perPage[page];
    }
    return perPage;
}

int jpegDumpsIn(const std::string& folder) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) count += entry.path().extension() == ".jpg";
    return count;
}

// Elements come from the engine; the library's image calls are counted by
// a second display of the page through a counting device.
FileCounts checkFile(const std::string& pdf, const std::string& folder) {
    FileCounts counts;
    const std::map<int, int> listed = listedImagesPerPage(pdf);
    const std::string dumps = folder + "/dumps";
    std::filesystem::remove_all(dumps);
    std::filesystem::create_directories(dumps);
    platform::Result<engine::Document> document = engine::Document::open(pdf, {}, Resolution);
    const int pageCount = document ? document->pageCount() : 0;
    for (int page = 1; page <= pageCount; ++page) {
        platform::Result<engine::ExtractedPage> content = document->extract(page);
        const int elements = content ? int(testing::imagesOf(content->content).size()) : 0;
        const int before = jpegDumpsIn(dumps);
        testing::CapturedImages result = testing::captureImages(pdf, Resolution, dumps + "/mask", page);
        const int jpegMasks = jpegDumpsIn(dumps) - before;
        const auto found = listed.find(page);
        const int listedHere = found == listed.end() ? 0 : found->second;
        counts.listed += listedHere;
        counts.callbacks += result.imageCallbacks;
        counts.offPage += result.offPageImages;
        counts.elements += elements;
        counts.jpegMasks += jpegMasks;
        // Repeated draws (pattern tiles) may add elements; none may be missing.
        if (elements < listedHere - result.offPageImages - jpegMasks) {
            counts.differences.push_back("page " + std::to_string(page) + ": listed " + std::to_string(listedHere) +
                                         ", off page " + std::to_string(result.offPageImages) + ", elements " +
                                         std::to_string(elements));
        }
    }
    return counts;
}

}  // namespace

int main(int argc, char** argv) {
    platform::ProcessState processState;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) files.emplace_back(argv[i]);
    if (files.empty()) {
        const char* fromEnvironment = std::getenv("FOLIVEX_CORPUS_DIR");
        const std::string corpus = fromEnvironment && *fromEnvironment ? fromEnvironment : FOLIVEX_CORPUS_DIR;
        if (!std::filesystem::is_directory(corpus)) {
            std::printf("no corpus at %s\n", corpus.c_str());
            return 0;
        }
        for (const char* name : ImageHeavyFiles) {
            if (std::filesystem::exists(corpus + "/" + name)) files.push_back(corpus + "/" + name);
        }
    }
    const char* tmp = std::getenv("TMPDIR");
    std::string folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/folivex-image-corpus-XXXXXX";
    if (!mkdtemp(folder.data())) return 1;

    std::printf("%-26s %7s %9s %8s %9s %10s %7s\n", "file", "listed", "draws", "offpage", "elements", "jpegmasks",
                "ms");
    int failures = 0;
    for (const std::string& file : files) {
        const auto start = std::chrono::steady_clock::now();
        FileCounts c = checkFile(file, folder);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        std::printf("%-26s %7d %9d %8d %9d %10d %7.0f\n", std::filesystem::path(file).filename().c_str(), c.listed,
                    c.callbacks, c.offPage, c.elements, c.jpegMasks, ms);
        for (const std::string& difference : c.differences) std::printf("    %s\n", difference.c_str());
        failures += !c.differences.empty();
    }
    std::filesystem::remove_all(folder);
    return failures == 0 ? 0 : 1;
}
