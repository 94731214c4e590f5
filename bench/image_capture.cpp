// How long capturing one large colour image takes, against the time
// pdftoppm takes to render the same page at the same resolution.
//
//   bench_image_capture [runs]
//
// Builds two one-page PDFs holding a 3000 x 4000 RGB image (Flate and JPEG
// encoded), captures each page `runs` times (default 5) and renders it with
// pdftoppm as often; prints the median times and the process's peak memory.
// "capture" opens the document and extracts the page through the engine.
// "decode" is reading the image's rows without converting them, the floor
// under any capture.
#include "engine/Document.h"
#include <optional>
#include "platform/ProcessState.h"
#include "support/ImageElements.h"
#include "support/PdfBuilder.h"

#include <Object.h>
#include <PDFDoc.h>
#include <Page.h>
#include <Stream.h>
#include <jpeglib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace folivex;

namespace {

// The pixel buffer, the image dictionary and the row reader all take their sizes from these two
// constants, so the three agree. At 100 dpi the 612 x 792 pt page is 850 x 1100 pixels, so the
// image carries about 3.5 samples per output pixel in each direction.
constexpr int ImageWidth = 3000;
constexpr int ImageHeight = 4000;
constexpr int Resolution = 100;

// Fills 36,000,000 bytes, top row first and three bytes per pixel, with a red ramp across, a green
// ramp down and a blue channel that changes from pixel to pixel.
std::vector<unsigned char> makePixels() {
    std::vector<unsigned char> rgb(size_t(ImageWidth) * ImageHeight * 3);
    size_t i = 0;
    for (int y = 0; y < ImageHeight; ++y) {
        for (int x = 0; x < ImageWidth; ++x) {
            rgb[i++] = (unsigned char)(x * 255 / ImageWidth);
            rgb[i++] = (unsigned char)(y * 255 / ImageHeight);
            // The cast keeps the low eight bits. For x = 300, y = 10 the xor is 294 and 3000 % 7
            // is 4, so 298 is stored as 42. The largest product, 2999 * 3999, still fits an int.
            rgb[i++] = (unsigned char)((x ^ y) + (x * y) % 7);
        }
    }
    return rgb;
}

std::string deflate(const std::vector<unsigned char>& data) {
    // compressBound gives the worst-case length, so the output buffer cannot be too small.
    // compress2 then overwrites size with the real length, which the resize below trims to.
    uLongf size = compressBound(uLong(data.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, data.data(), uLong(data.size()), 6) != Z_OK) {
        std::fprintf(stderr, "compression failed\n");
        std::exit(1);
    }
    out.resize(size);
    return out;
}

std::string encodeJpeg(std::vector<unsigned char>& rgb) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    // The error manager has to be in place before the compressor is created. The standard one
    // prints a message and ends the process on a fatal error, which is why no call below checks
    // for failure.
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // With a null buffer and zero size the library allocates the output itself and grows it as
    // needed. The memory belongs to the caller, hence the free at the end.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = ImageWidth;
    cinfo.image_height = ImageHeight;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set first. They also reset the
    // quantisation tables, so the quality comes after them.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 90, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    // jpeg_write_scanlines advances next_scanline, which drives the loop. Row 2 starts at byte 2 *
    // 3000 * 3 = 18000.
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = &rgb[size_t(cinfo.next_scanline) * ImageWidth * 3];
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    // buffer and size hold their final values only once compression has finished, so the copy
    // comes after that call and before the free.
    std::string out(reinterpret_cast<char*>(buffer), size);
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return out;
}

// The data must already be encoded the way the filter names, since the dictionary only declares
// it. timeDecodeOnly finds the image by the resource name /Im, so the two must change together.
void writePdf(const std::string& path, const std::string& filter, const std::string& data) {
    testing::PdfBuilder pdf;
    const int image =
        pdf.addStream("/Type /XObject /Subtype /Image /Width " + std::to_string(ImageWidth) + " /Height " +
                          std::to_string(ImageHeight) + " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter " + filter,
                      data);
    testing::PageSetup setup;
    setup.resources = "/XObject << /Im " + testing::PdfBuilder::ref(image) + " >>";
    // An image is drawn into the unit square, and this matrix stretches it to 612 x 792 points.
    pdf.addPage("q 612 0 0 792 0 0 cm /Im Do Q", setup);
    pdf.write(path);
}

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Sorts its own copy, so the caller's order is kept. An even count gives the upper middle value:
// of four times, the third smallest. The list must not be empty, which main ensures by asking for
// at least one run.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct CaptureTimes {
    double milliseconds = 0;
    int bitmapWidth = 0;
    int bitmapHeight = 0;
};

// Opening the document and extracting its page through the engine.
CaptureTimes timeCapture(const std::string& pdf, int runs) {
    std::vector<double> times;
    CaptureTimes measured;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        // Each run opens the document afresh, so nothing held by an earlier Document object
        // shortens a later run.
        platform::Result<engine::Document> document = engine::Document::open(pdf, {}, Resolution);
        std::optional<engine::ExtractedPage> page;
        if (document) {
            if (auto extracted = document->extract(1)) page = std::move(extracted.value());
        }
        // The clock is read before the images are looked up and before the page and document are
        // destroyed, so neither counts.
        times.push_back(millisecondsSince(start));
        const auto images = page ? testing::imagesOf(page->content) : std::vector<const engine::ImageBlock*>{};
        if (images.size() == 1) {
            measured.bitmapWidth = images[0]->width;
            measured.bitmapHeight = images[0]->height;
        }
        // A failed open or extraction leaves page empty and so the list of images too, which ends
        // the program here instead of reporting a time for work that was not done.
        if (images.size() != 1) {
            std::fprintf(stderr, "capture of %s did not record the image\n", pdf.c_str());
            std::exit(1);
        }
    }
    measured.milliseconds = median(times);
    return measured;
}

// Reading the image's rows alone, without converting them: what the
// stream's decoder costs on its own.
double timeDecodeOnly(const std::string& pdf, int runs) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        // Opening the file and looking up the image lie inside the timed span, as they do for a
        // capture.
        PDFDoc doc(std::make_unique<GooString>(pdf));
        Page* page = doc.isOk() ? doc.getPage(1) : nullptr;
        Dict* resources = page ? page->getResourceDict() : nullptr;
        if (!resources) return -1;
        Object xobjects = resources->lookup("XObject");
        Object image = xobjects.isDict() ? xobjects.dictLookup("Im") : Object();
        if (!image.isStream()) return -1;
        // Three components of eight bits must match the dictionary writePdf wrote, or the rows
        // would be cut at the wrong places.
        ImageStream reader(image.getStream(), ImageWidth, 3, 8);
        reader.reset();
        // Each call decodes the next row; the returned samples are dropped.
        for (int y = 0; y < ImageHeight; ++y) reader.getLine();
        reader.close();
        times.push_back(millisecondsSince(start));
    }
    return median(times);
}

double timePdftoppm(const std::string& pdf, const std::string& folder, int runs) {
    std::vector<double> times;
    const std::string resolution = std::to_string(Resolution);
    const std::string outputRoot = folder + "/render";
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = fork();
        if (child == 0) {
            // The measured time includes starting the process and writing the rendered file, not
            // just the rendering.
            execlp("pdftoppm", "pdftoppm", "-r", resolution.c_str(), "-f", "1", "-l", "1", pdf.c_str(),
                   outputRoot.c_str(), static_cast<char*>(nullptr));
            // Reached only if the program could not be started. _exit leaves the output buffers
            // copied from the parent unflushed, and the status 127 makes the parent return -1.
            _exit(127);
        }
        int status = 0;
        waitpid(child, &status, 0);
        times.push_back(millisecondsSince(start));
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    }
    return median(times);
}

}  // namespace

int main(int argc, char** argv) {
    platform::ProcessState processState;
    // Text that is not a number reads as 0 and is raised to 1, so there is a time to take the
    // median of.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/folivex-bench-XXXXXX";
    // mkdtemp replaces the X characters in place, so the folder name is copied from pattern only
    // afterwards.
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string folder = pattern;

    std::vector<unsigned char> rgb = makePixels();
    const std::string flatePdf = folder + "/flate.pdf";
    const std::string jpegPdf = folder + "/jpeg.pdf";
    writePdf(flatePdf, "/FlateDecode", deflate(rgb));
    writePdf(jpegPdf, "/DCTDecode", encodeJpeg(rgb));
    rgb.clear();
    // clear alone keeps the capacity; this asks for the 36 MB back before the timing starts. The
    // peak reported at the end still includes them.
    rgb.shrink_to_fit();

    std::printf("%d x %d RGB image on a 612 x 792 pt page at %d dpi, median of %d runs\n", ImageWidth, ImageHeight,
                Resolution, runs);
    std::printf("%-8s %12s %12s %12s %16s %12s\n", "encoding", "decode ms", "capture ms", "pdftoppm ms",
                "capture/pdftoppm", "bitmap");
    for (const auto& [name, pdf] : {std::pair{"flate", flatePdf}, std::pair{"jpeg", jpegPdf}}) {
        const double decode = timeDecodeOnly(pdf, runs);
        const CaptureTimes capture = timeCapture(pdf, runs);
        const double render = timePdftoppm(pdf, folder, runs);
        // A failed render shows as -1.0 ms with a ratio of 0.00.
        std::printf("%-8s %12.1f %12.1f %12.1f %16.2f %5d x %4d\n", name, decode, capture.milliseconds, render,
                    render > 0 ? capture.milliseconds / render : 0.0, capture.bitmapWidth, capture.bitmapHeight);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // ru_maxrss is in KiB on Linux, hence the division. RUSAGE_SELF leaves out the pdftoppm
    // children.
    std::printf("peak resident memory of this process (building the files included): %.1f MB\n",
                usage.ru_maxrss / 1024.0);
    if (!std::getenv("FOLIVEX_BENCH_KEEP")) std::filesystem::remove_all(folder);
    else std::printf("kept %s\n", folder.c_str());
    return 0;
}
