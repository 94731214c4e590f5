// Measures the web-font builder on font program files (for example those
// fuzz/extract-font-programs.py copies out of PDFs): for each program a font
// of its first glyphs, the time to write the OpenType font and to compress
// it as WOFF2 at a few brotli qualities, and the bytes each gives.
//
//   bench_webfont_build [--glyphs N] [--runs N] program1 program2 ...

#include "webfont/OpenTypeBuilder.h"
#include "webfont/WebFont.h"
#include "webfont/Woff2Container.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace folivex::webfont;

namespace {

using Clock = std::chrono::steady_clock;

// The clock is a steady one, so a change of the system time during a run cannot distort a result.
double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::vector<uint8_t> readFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Maps glyphs 1 to count onto the characters from 0x21 on, leaving out glyph 0. The count is cut
// to the glyphs after glyph 0: asking for 100 of a program with 40 gives min(100, 39) = 39, the
// last being glyph 39 at 0x21 + 38 = 0x47.
WebFontRequest firstGlyphs(const FontProgram& program, unsigned count) {
    WebFontRequest request{"Bench", {}};
    count = std::min(count, program.glyphCount() - 1);
    for (unsigned i = 0; i < count; ++i) request.glyphs.push_back({i + 1, char32_t(0x21 + i), 500, false});
    return request;
}

// Takes a copy, so sorting leaves the caller's order alone. An even count gives the upper of the
// two middle values, not their mean: {1, 2, 3, 4} gives values[2] = 3. An empty list gives 0, so
// the closing lines can be printed when nothing was built.
double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    unsigned glyphs = 100;
    int runs = 3;
    std::vector<const char*> files;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--glyphs") && i + 1 < argc) glyphs = unsigned(std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--runs") && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
        else files.push_back(argv[i]);
    }
    // The position here is also the index into woffTimes and woffSizes, so their array size and
    // the loops over q must change with this list.
    const int qualities[] = {5, 11};
    std::vector<double> buildTimes, sfntSizes;
    std::vector<double> woffTimes[2], woffSizes[2];
    int rejected = 0, failed = 0;
    for (const char* file : files) {
        auto program = FontProgram::load(readFile(file));
        if (!program) {
            // Each file ends in just one of rejected, failed and buildTimes, so the three counts
            // add up to files.size().
            ++rejected;
            continue;
        }
        const WebFontRequest request = firstGlyphs(*program, glyphs);
        std::vector<double> times;
        // Declared outside the loop because the last run's font is measured and compressed below.
        // At least one run takes place, so the empty start value is replaced.
        folivex::platform::Result<std::vector<uint8_t>> sfnt = std::vector<uint8_t>{};
        for (int run = 0; run < runs; ++run) {
            auto start = Clock::now();
            sfnt = buildOpenType(&program.value(), request);
            times.push_back(millisecondsSince(start));
        }
        if (!sfnt) {
            ++failed;
            std::printf("%s: %s\n", file, sfnt.failure().message.c_str());
            continue;
        }
        buildTimes.push_back(median(times));
        sfntSizes.push_back(double(sfnt->size()));
        for (int q = 0; q < 2; ++q) {
            std::vector<double> compressTimes;
            size_t size = 0;
            for (int run = 0; run < runs; ++run) {
                auto start = Clock::now();
                auto woff2 = woff2FromSfnt(*sfnt, qualities[q]);
                compressTimes.push_back(millisecondsSince(start));
                // Read after the clock is stopped. A failed compression counts as 0 bytes.
                size = woff2 ? woff2->size() : 0;
            }
            // One median per program joins the list, so the totals do not grow with --runs.
            woffTimes[q].push_back(median(compressTimes));
            woffSizes[q].push_back(double(size));
        }
    }
    auto total = [](const std::vector<double>& values) {
        double sum = 0;
        for (double v : values) sum += v;
        return sum;
    };
    std::printf("programs %zu: %zu built, %d rejected on load, %d failed to build; first %u glyphs each\n",
                files.size(), buildTimes.size(), rejected, failed, glyphs);
    std::printf("OpenType: median %.0f bytes, total %.0f KB; build median %.2f ms, total %.0f ms\n", median(sfntSizes),
                total(sfntSizes) / 1024, median(buildTimes), total(buildTimes));
    for (int q = 0; q < 2; ++q)
        std::printf("WOFF2 brotli %2d: median %.0f bytes, total %.0f KB; compress median %.2f ms, total %.0f ms\n",
                    qualities[q], median(woffSizes[q]), total(woffSizes[q]) / 1024, median(woffTimes[q]),
                    total(woffTimes[q]));
    return 0;
}
