#include "cli/DocumentDump.h"

#include "cli/ConsoleText.h"

#include "engine/Document.h"
#include "platform/ColorText.h"
#include "geometry/Region.h"
#include "platform/Utf8.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace folivex::cli {

namespace {

using namespace folivex::engine;

constexpr int32_t DefaultResolution = 72;

struct InspectArguments {
    std::string fileName;
    int32_t page = 0;  // 0: every page in summary form
    bool outline = false;
    std::string passwordFile;
    int32_t resolution = DefaultResolution;
};

// Takes the text only when all of it is a number that fits: "12" gives 12, while "12x", "+5", an
// empty text and an overflowing one give none. A negative number is accepted, so callers check the
// range themselves.
std::optional<int32_t> parseNumber(std::string_view text) {
    int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<InspectArguments> parseArguments(int argc, char** argv) {
    InspectArguments args;
    // Starts at 0, so argv must hold only the arguments that follow --inspect, without a program
    // name.
    for (int i = 0; i < argc; ++i) {
        std::string_view arg = argv[i];
        // A flag given last, without its value, fails this test and is refused below as an unknown
        // "--" argument.
        if ((arg == "--password-file" || arg == "--resolution") && i + 1 < argc) {
            if (arg == "--password-file") {
                args.passwordFile = argv[++i];
            } else if (auto dpi = parseNumber(argv[++i])) {
                args.resolution = *dpi;
            } else {
                return std::nullopt;
            }
        } else if (arg == "--outline") {
            args.outline = true;
        } else if (arg.starts_with("--")) {
            return std::nullopt;
        } else if (args.fileName.empty()) {
            // The first plain argument is the file even when it looks like a number; a page can
            // only come after it.
            args.fileName = arg;
        } else if (auto page = parseNumber(arg); page && args.page == 0) {
            args.page = *page;
            // Refusing 0 matters because 0 in args.page means that no page was chosen. A second
            // page number is refused too, as the field is then no longer 0.
            if (*page < 1) return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    if (args.fileName.empty() || (args.outline && args.page != 0)) return std::nullopt;
    return args;
}

// The first line of the file, without its line end; none when unreadable.
std::optional<std::string> readPassword(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::string line;
    std::getline(file, line);
    // The file is read as bytes, so a line ended by CR LF still carries its CR, which would
    // otherwise become part of the password.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

std::string colorText(ColorWord color) { return "#" + platform::hexColor(platform::rgbOfColourWord(color)); }

// The run's text as UTF-8, control characters shown as "?" so that every
// element stays on one line.
std::string runText(const TextRun& run) {
    // Works on a copy, so the run itself keeps its characters. Tabs and line ends are below 0x20
    // and are replaced too; surrogate pairs are untouched, as their units are far above it.
    std::u16string units = run.text;
    for (char16_t& unit : units)
        if (unit < 0x20) unit = u'?';
    return platform::utf16ToUtf8(units);
}

void printTextRun(const TextRun& t) {
    printLine(stdout, formatText("text %d,%d size %d advance %d angle %d face \"%s\"%s%s color %s \"%s\"", t.x, t.y,
                                 t.size, t.advance, t.orientation, t.faceName.c_str(), t.bold ? " bold" : "",
                                 t.italic ? " italic" : "", colorText(t.color).c_str(), runText(t).c_str()));
}

void printImage(const ImageBlock& i) {
    printLine(stdout,
              formatText("image %d,%d %dx%d from %dx%d", i.x, i.y, i.destWidth, i.destHeight, i.width, i.height));
}

void printLineSegment(const LineSegment& l) {
    printLine(stdout, formatText("line %d,%d-%d,%d width %d color %s%s", l.x0, l.y0, l.x1, l.y1, l.width,
                                 colorText(l.color).c_str(), l.pen == PenStyle::Dashed ? " dashed" : ""));
}

void printPolygon(const FillPolygon& p) {
    printLine(stdout, formatText("polygon %zu points %s color %s", p.points.size(),
                                 p.fillRule == FillRule::EvenOdd ? "even-odd" : "winding", colorText(p.color).c_str()));
}

void printPath(const PaintedPath& p) {
    std::string how = p.stroke ? formatText("stroke width %.2f", p.stroke->width)
                               : std::string(p.fillRule == FillRule::EvenOdd ? "fill even-odd" : "fill winding");
    printLine(stdout, formatText("path %zu points %s color %s", p.shape.points.size(), how.c_str(),
                                 colorText(p.color).c_str()));
}

void printClip(const ClipChange& clip) {
    if (clip.unclipped) {
        printLine(stdout, "clip none");
        return;
    }
    PixelRect b = geometry::Region::fromRectangles(clip.rectangles).bounds();
    printLine(stdout, formatText("clip %zu rectangles within %d,%d-%d,%d", clip.rectangles.size(), b.left, b.top,
                                 b.right, b.bottom));
}

void printLayer(const LayerChange& layer) {
    static constexpr const char* StepNames[] = {"open group", "close group", "open mask", "set mask", "clear mask"};
    std::string line = std::string("layer ") + StepNames[size_t(layer.step)];
    if (layer.step == LayerStep::CloseGroup) line += " alpha " + std::to_string(layer.alpha);
    if (layer.step == LayerStep::SetMask) line += layer.luminosity ? " luminosity" : " alpha";
    printLine(stdout, line);
}

void printElement(const PageElement& element) {
    std::visit(
        [](const auto& record) {
            using Record = std::decay_t<decltype(record)>;
            if constexpr (std::is_same_v<Record, TextRun>) printTextRun(record);
            if constexpr (std::is_same_v<Record, ImageBlock>) printImage(record);
            if constexpr (std::is_same_v<Record, LineSegment>) printLineSegment(record);
            if constexpr (std::is_same_v<Record, FillPolygon>) printPolygon(record);
            if constexpr (std::is_same_v<Record, ClipChange>) printClip(record);
            if constexpr (std::is_same_v<Record, LayerChange>) printLayer(record);
            if constexpr (std::is_same_v<Record, PaintedPath>) printPath(record);
        },
        element);
}

struct ElementCounts {
    std::array<int, std::variant_size_v<PageElement>> byKind{};
};

void printPageSummary(Document& document, int32_t pageNumber) {
    platform::Result<ExtractedPage> extracted = document.extract(pageNumber);
    if (!extracted) {
        printLine(stdout, formatText("page %d: cannot be read", pageNumber));
        return;
    }
    const PageContent& page = extracted->content;
    ElementCounts counts;
    for (const PageElement& element : page.elements) ++counts.byKind[size_t(kindOf(element))];
    const auto& n = counts.byKind;
    printLine(stdout,
              formatText("page %d: %dx%d text %d image %d line %d polygon %d path %d clip %d links %zu", pageNumber,
                         page.width, page.height, n[size_t(ElementKind::Text)], n[size_t(ElementKind::Image)],
                         n[size_t(ElementKind::Line)], n[size_t(ElementKind::Polygon)], n[size_t(ElementKind::Path)],
                         n[size_t(ElementKind::Clip)], extracted->links.size()));
}

int printPageDetail(Document& document, int32_t pageNumber) {
    platform::Result<ExtractedPage> extracted = document.extract(pageNumber);
    if (!extracted) return 1;
    const PageContent& page = extracted->content;
    printLine(stdout, formatText("page %d of %d: %dx%d at %d dpi, version %.1f", page.pageNumber, page.pageCount,
                                 page.width, page.height, page.resolution, double(page.pdfVersion)));
    for (const PageElement& element : page.elements) printElement(element);
    for (const LinkSpot& link : extracted->links) {
        printLine(stdout, formatText("link %d,%d-%d,%d \"%s\"", link.left, link.top, link.right, link.bottom,
                                     linkTargetText(link.target).c_str()));
    }
    return 0;
}

// The outline, one line per item.
void printOutline(const Document& document) {
    for (const OutlineEntry& entry : document.outline()) {
        std::string line = outlineLine(entry);
        line.pop_back();  // printLine ends it
        printLine(stdout, line);
    }
}

}  // namespace

int runInspect(int argc, char** argv) {
    std::optional<InspectArguments> args = parseArguments(argc, argv);
    if (!args) {
        printLine(stderr, "folivex-convert: usage: --inspect FILE.pdf [PAGE | --outline] [--password-file FILE] "
                          "[--resolution DPI]");
        return 2;
    }
    std::string password;
    if (!args->passwordFile.empty()) {
        std::optional<std::string> read = readPassword(args->passwordFile);
        if (!read) {
            printLine(stderr, "folivex-convert: cannot read the password file " + args->passwordFile);
            return 1;
        }
        password = *read;
    }
    platform::Result<Document> opened = Document::open(args->fileName, {password, password}, args->resolution);
    if (!opened) {
        printLine(stderr, "folivex-convert: cannot open " + args->fileName + " as a PDF document" +
                              (password.empty() ? "" : " with the password given"));
        return 1;
    }
    Document& document = opened.value();
    int32_t pageCount = document.pageCount();
    int status = 0;
    if (args->outline) {
        printOutline(document);
    } else if (args->page == 0) {
        printLine(stdout, formatText("%s: %d pages", args->fileName.c_str(), pageCount));
        for (int32_t page = 1; page <= pageCount; ++page) printPageSummary(document, page);
    } else if (args->page > pageCount) {
        printLine(stderr, formatText("folivex-convert: %s has %d pages, there is no page %d", args->fileName.c_str(),
                                     pageCount, args->page));
        status = 1;
    } else {
        status = printPageDetail(document, args->page);
        if (status != 0) printLine(stderr, formatText("folivex-convert: page %d cannot be read", args->page));
    }
    return status;
}

}  // namespace folivex::cli
