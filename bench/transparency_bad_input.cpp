// Pages of hostile transparency: groups nested hundreds deep, each under a
// soft mask and a constant opacity, and a soft mask on an image of a
// hundred million samples. Writes each as a PDF, then extracts and paints
// it as a conversion does, and reports processor time, the page's verdict
// and the process's peak memory.
//
//   bench_transparency_bad_input OUT-FOLDER [--depth N] [--side PIXELS]

#include "engine/Document.h"
#include "html/BackgroundPainter.h"
#include "platform/ProcessState.h"
#include "support/PdfBuilder.h"

#include <sys/resource.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

using namespace folivex;

namespace {

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + t.tv_nsec / 1e9;
}

long peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// Form n draws a box and form n + 1 inside a transparency group, under the
// soft mask /M (whose group is a white box) and opacity 0.9.
void writeNestedGroups(const std::string& path, int depth) {
    testing::PdfBuilder pdf;
    const int maskGroup = pdf.addStream("/Type /XObject /Subtype /Form /BBox [0 0 600 800] "
                                        "/Group << /S /Transparency /CS /DeviceGray >>",
                                        "1 g 0 0 300 800 re f");
    std::string xobjects;
    for (int n = 1; n <= depth; ++n) {
        std::string content = "/GS gs 0 0 " + std::to_string(600 - n) + " 10 re f";
        if (n < depth) content += " /F" + std::to_string(n + 1) + " Do";
        const int form = pdf.addStream("/Type /XObject /Subtype /Form /BBox [0 0 600 800] "
                                       "/Group << /S /Transparency >>",
                                       content);
        xobjects += " /F" + std::to_string(n) + " " + testing::PdfBuilder::ref(form);
    }
    testing::PageSetup setup;
    setup.mediaBox = "[0 0 600 800]";
    setup.resources = "/XObject <<" + xobjects + " >> /ExtGState << /GS << /ca 0.9 /SMask << /S /Luminosity /G " +
                      testing::PdfBuilder::ref(maskGroup) + " >> >> >>";
    pdf.addPage("/F1 Do", setup);
    pdf.write(path);
}

std::string deflated(const std::string& data) {
    uLongf size = compressBound(data.size());
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()), data.size(), 1);
    out.resize(size);
    return out;
}

// A side x side grey image (deflated runs of one value) with a soft mask
// of the same size, over the whole page.
void writeHugeMaskedImage(const std::string& path, int side) {
    testing::PdfBuilder pdf;
    const std::string samples = deflated(std::string(size_t(side) * size_t(side), '\x80'));
    const std::string dict = "/Type /XObject /Subtype /Image /Width " + std::to_string(side) + " /Height " +
                             std::to_string(side) + " /ColorSpace /DeviceGray /BitsPerComponent 8 /Filter /FlateDecode";
    const int mask = pdf.addStream(dict, samples);
    const int image = pdf.addStream(dict + " /SMask " + testing::PdfBuilder::ref(mask), samples);
    testing::PageSetup setup;
    setup.mediaBox = "[0 0 600 800]";
    setup.resources = "/XObject << /Im " + testing::PdfBuilder::ref(image) + " >>";
    pdf.addPage("q 600 0 0 800 0 0 cm /Im Do Q", setup);
    pdf.write(path);
}

void convertPage(const std::string& name, const std::string& path) {
    const double start = cpuSeconds();
    platform::Result<engine::Document> document = engine::Document::open(path, {}, 100);
    if (!document) {
        std::printf("%s: does not open\n", name.c_str());
        return;
    }
    platform::Result<engine::ExtractedPage> page = document->extract(1);
    const double extracted = cpuSeconds();
    if (!page) {
        std::printf("%s: page skipped: %s (%.2f s)\n", name.c_str(), page.failure().message.c_str(), extracted - start);
        return;
    }
    auto raster = html::paintPageBackground(page->content, 0xFFFFFF);
    std::printf("%s: %zu records, extract %.2f s, paint %.2f s, raster %s, peak %ld MiB\n", name.c_str(),
                page->content.elements.size(), extracted - start, cpuSeconds() - extracted, raster ? "made" : "none",
                peakMegabytes());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT-FOLDER [--depth N] [--side PIXELS]\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    int depth = 400;
    int side = 10000;
    for (int i = 2; i + 1 < argc; i += 2) {
        if (std::string(argv[i]) == "--depth") depth = std::atoi(argv[i + 1]);
        if (std::string(argv[i]) == "--side") side = std::atoi(argv[i + 1]);
    }
    platform::ProcessState processState;
    writeNestedGroups(folder + "/nested-groups.pdf", depth);
    writeHugeMaskedImage(folder + "/huge-masked-image.pdf", side);
    convertPage("nested groups, depth " + std::to_string(depth), folder + "/nested-groups.pdf");
    convertPage("soft-masked image, " + std::to_string(side) + " x " + std::to_string(side),
                folder + "/huge-masked-image.pdf");
    return 0;
}
