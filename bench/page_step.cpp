// Runs the per-page step of a conversion over a PDF (extract the page and
// its links, paint the background, save the page image, write the page
// HTML), one page in memory at a time, and reports pages per second.
//
//   bench_page_step FILE.pdf OUT-FOLDER [--first N] [--last N] [--format png|jpg|gif|bmp]
//                   [--resolution DPI] [--breakdown]
//
// --breakdown times extraction, painting, image encoding and the HTML
// apart (the same calls outputPage makes, made one by one), in processor
// time of the converting thread.
// shared/tools/speed can time it against the poppler tools, see
// bench/page_step_vs_poppler.sh.

#include "engine/Document.h"
#include "html/BackgroundPainter.h"
#include "html/ImageFiles.h"
#include "html/PageHtmlWriter.h"
#include "html/PageOutput.h"
#include "platform/ProcessState.h"

#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

using namespace folivex;
using Clock = std::chrono::steady_clock;

namespace {

// Prints a failure and returns, so one bad page does not stop the run. A status that is ok prints
// nothing.
void reportFailure(const platform::Status& status) {
    if (!status.ok()) std::fprintf(stderr, "%s\n", status.failure().message.c_str());
}

struct Arguments {
    std::string pdf;
    std::string outFolder;
    int first = 1;
    // Stands for no upper limit; main lowers it to the document's page count.
    int last = 1 << 30;
    int resolution = 100;
    html::ImagesFormat format = html::ImagesFormat::Png;
    bool breakdown = false;
};

// The first argument that is no option is the PDF and the second the output folder. One more makes
// parsing fail, as does leaving either out, and main then prints the usage.
bool parseArguments(int argc, char** argv, Arguments& args) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        bool hasValue = i + 1 < argc;
        if (arg == "--first" && hasValue) args.first = std::atoi(argv[++i]);
        else if (arg == "--last" && hasValue) args.last = std::atoi(argv[++i]);
        else if (arg == "--resolution" && hasValue) args.resolution = std::atoi(argv[++i]);
        else if (arg == "--format" && hasValue) {
            std::string f = argv[++i];
            using html::ImagesFormat;
            // Any name other than jpg, gif or bmp selects PNG.
            args.format = f == "jpg"   ? ImagesFormat::Jpg
                          : f == "gif" ? ImagesFormat::Gif
                          : f == "bmp" ? ImagesFormat::Bmp
                                       : ImagesFormat::Png;
        } else if (arg == "--breakdown") args.breakdown = true;
        else if (args.pdf.empty()) args.pdf = arg;
        else if (args.outFolder.empty()) args.outFolder = arg;
        else return false;
    }
    return !args.pdf.empty() && !args.outFolder.empty();
}

// The steps are timed in processor time of this thread, which other work
// on a busy machine disturbs far less than wall time.
struct CpuClock {
    using time_point = double;
    // Gives seconds as a double: 2 s and 500,000,000 ns become 2.5. The clock belongs to the
    // calling thread, so both ends of an interval must be read on the same one.
    static double now() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) + t.tv_nsec / 1e9;
    }
};

double secondsSince(double cpuStart) { return CpuClock::now() - cpuStart; }
double wallSecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Sums in seconds over all pages; main turns them into milliseconds per page when it prints.
struct StepTimes {
    double extract = 0, paint = 0, encode = 0, html = 0;
};

platform::Status saveImage(const html::PageRaster& raster, const std::string& path, const html::PageOptions& options) {
    switch (options.imagesFormat) {
    case html::ImagesFormat::Jpg:
        // Only the low eight bits of the quality reach the writer: 70 stays 70, and 326 would also
        // arrive as 70.
        return html::writeJpegFile(raster, path, options.jpegQuality & 0xFF, options.greyJpeg);
    case html::ImagesFormat::Gif: return html::writeGifFile(raster, path);
    case html::ImagesFormat::Bmp: return html::writeBmpFile(raster, path);
    default: return html::writePngFile(raster, path);
    }
}

// The steps of outputPage, timed one by one.
void outputPageInSteps(html::PageHtmlWriter& writer, engine::PageContent& page, const engine::LinkList* links,
                       const std::string& pagePath, const html::PageOptions& options, StepTimes& times) {
    // Indexed by the value of ImagesFormat, so the order here must follow the order of its
    // enumerators.
    const char* extensions[] = {".png", ".jpg", ".bmp", ".gif"};
    auto start = CpuClock::now();
    auto raster = html::paintPageBackground(page, platform::colourWordOf(options.htmlBackground));
    times.paint += secondsSince(start);
    start = CpuClock::now();
    std::string imageFile;
    if (raster) {
        // The image sits beside its page under the same stem: pg_0003.htm gets pg_0003.png.
        imageFile = std::filesystem::path(pagePath).replace_extension(extensions[int(options.imagesFormat)]).string();
        // After a failed save the name is emptied, so the HTML step gets the same input as for a
        // page without a raster.
        if (!saveImage(*raster, imageFile, options)) imageFile.clear();
    }
    // Freed before the clock is read, so releasing the pixels counts as encoding and the raster is
    // gone before the HTML is written.
    raster.reset();
    times.encode += secondsSince(start);
    start = CpuClock::now();
    // Comes last because the HTML writer takes the image's name, which is settled only after the
    // save.
    reportFailure(writer.writePageHtml(page, links, pagePath, imageFile, options, 1));
    times.html += secondsSince(start);
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args;
    if (!parseArguments(argc, argv, args)) {
        std::fputs("usage: bench_page_step FILE.pdf OUT-FOLDER [--first N] [--last N] "
                   "[--format png|jpg|gif|bmp] [--resolution DPI] [--breakdown]\n",
                   stderr);
        return 2;
    }
    platform::ProcessState processState;
    std::filesystem::create_directories(args.outFolder);
    platform::Result<engine::Document> opened = engine::Document::open(args.pdf, {}, args.resolution);
    if (!opened) {
        std::fprintf(stderr, "%s\n", opened.failure().message.c_str());
        return 1;
    }
    engine::Document& document = opened.value();
    int last = std::min(args.last, int(document.pageCount()));
    html::PageHtmlWriter writer;
    // Called once ahead of the loop, as one writer serves all the pages.
    writer.beginDocument();
    html::PageOptions options;
    options.imagesFormat = args.format;
    options.frameStructure = html::FrameStructure::FramesWithPageIndex;

    StepTimes times;
    int pages = 0;
    // Both clocks start after the document is open, so opening is left out of the rates.
    auto start = Clock::now();
    double cpuStart = CpuClock::now();
    for (int number = std::max(1, args.first); number <= last; ++number) {
        char name[32];
        // Output numbers count from the first requested page: with --first 5, page 5 becomes
        // pg_0001.htm and page 6 pg_0002.htm.
        std::snprintf(name, sizeof name, "/pg_%04d.htm", number - args.first + 1);
        std::string pagePath = args.outFolder + name;
        double extractStart = CpuClock::now();
        // Declared inside the loop, so each page is released before the next is extracted and
        // memory does not grow with the page count.
        platform::Result<engine::ExtractedPage> page = document.extract(number);
        times.extract += secondsSince(extractStart);
        // Counted before the check below, so a page that fails to extract still enters the
        // averages along with the time it took.
        ++pages;
        if (!page) continue;
        if (args.breakdown) {
            outputPageInSteps(writer, page->content, &page->links, pagePath, options, times);
        } else {
            // The image and the HTML report separately, so a failure of one does not hide the
            // outcome of the other.
            html::PageFiles files =
                html::outputPage(writer, page->content, &page->links, pagePath, options, args.first);
            reportFailure(files.image);
            reportFailure(files.html);
        }
    }
    double total = wallSecondsSince(start);
    double cpu = secondsSince(cpuStart);

    // For 50 pages in 2 s this prints 25.0 pages/s and 40.0 ms/page. The first two figures are
    // wall time; the bracketed one is this thread's processor time.
    std::printf("%d pages in %.3f s: %.1f pages/s, %.1f ms/page (processor time %.1f ms/page)\n", pages, total,
                pages / total, 1000 * total / pages, 1000 * cpu / pages);
    // Extraction is timed in both modes, but the other three sums are filled only by
    // outputPageInSteps, so the line is printed only with the flag.
    if (args.breakdown && pages > 0)
        std::printf("processor ms/page: extract %.1f, paint %.1f, encode %.1f, html %.1f\n",
                    1000 * times.extract / pages, 1000 * times.paint / pages, 1000 * times.encode / pages,
                    1000 * times.html / pages);
    return 0;
}
