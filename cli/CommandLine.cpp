#include "cli/CommandLine.h"

#include <getopt.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace folivex::cli {

namespace {

enum OptionId : int {
    Help = 'h', Version = 'V', Quiet = 'q', Jobs = 'j', Settings = 's', Pages = 'p', Zoom = 'z',
    OutputRoot = 'o', PasswordFile = 256, Open, Worker,
    Links, NoLinks, Title, DefaultTitle, Keywords, Frames, OutputModeOption,
    Background, BookmarksBackground, NavigationBackground, LinkColour, VisitedLinkColour, ActiveLinkColour,
    ImageFormat, JpegQuality, JpegGrey, JpegColour, NoImages, Images, PageTimeout, PageMemory,
    Threads, FilesFrom, NullSeparated, Report,
};

const option LongOptions[] = {
    {"help", no_argument, nullptr, Help},
    {"version", no_argument, nullptr, Version},
    {"quiet", no_argument, nullptr, Quiet},
    {"jobs", required_argument, nullptr, Jobs},
    {"settings", required_argument, nullptr, Settings},
    {"password-file", required_argument, nullptr, PasswordFile},
    {"output-dir", required_argument, nullptr, OutputRoot},
    {"open", no_argument, nullptr, Open},
    {"worker", no_argument, nullptr, Worker},
    {"pages", required_argument, nullptr, Pages},
    {"zoom", required_argument, nullptr, Zoom},
    {"links", no_argument, nullptr, Links},
    {"no-links", no_argument, nullptr, NoLinks},
    {"title", required_argument, nullptr, Title},
    {"default-title", no_argument, nullptr, DefaultTitle},
    {"keywords", required_argument, nullptr, Keywords},
    {"frames", required_argument, nullptr, Frames},
    {"output-mode", required_argument, nullptr, OutputModeOption},
    {"background", required_argument, nullptr, Background},
    {"bookmarks-background", required_argument, nullptr, BookmarksBackground},
    {"navigation-background", required_argument, nullptr, NavigationBackground},
    {"link-colour", required_argument, nullptr, LinkColour},
    {"visited-link-colour", required_argument, nullptr, VisitedLinkColour},
    {"active-link-colour", required_argument, nullptr, ActiveLinkColour},
    {"image-format", required_argument, nullptr, ImageFormat},
    {"jpeg-quality", required_argument, nullptr, JpegQuality},
    {"jpeg-grey", no_argument, nullptr, JpegGrey},
    {"jpeg-colour", no_argument, nullptr, JpegColour},
    {"no-images", no_argument, nullptr, NoImages},
    {"images", no_argument, nullptr, Images},
    {"page-timeout", required_argument, nullptr, PageTimeout},
    {"page-memory", required_argument, nullptr, PageMemory},
    {"threads", required_argument, nullptr, Threads},
    {"files-from", required_argument, nullptr, FilesFrom},
    {"null", no_argument, nullptr, NullSeparated},
    {"report", required_argument, nullptr, Report},
    {nullptr, 0, nullptr, 0},
};
constexpr const char* ShortOptions = "hVqj:s:p:z:o:";

const char* const FrameNames[] = {"page-index", "bookmarks", "none"};
const char* const ModeNames[] = {"single", "pages"};
const char* const FormatNames[] = {"png", "jpg", "bmp", "gif"};

// A whole decimal number within [low, high].
std::optional<int> parseNumber(const std::string& text, long low, long high) {
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-')) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value < low || value > high) return std::nullopt;
    return int(value);
}

template <size_t N>
std::optional<int> parseName(const std::string& text, const char* const (&names)[N]) {
    for (size_t i = 0; i < N; ++i)
        if (text == names[i]) return int(i);
    return std::nullopt;
}

template <size_t N>
std::string nameList(const char* const (&names)[N]) {
    std::string list;
    for (size_t i = 0; i < N; ++i) list += std::string(i ? ", " : "") + names[i];
    return list;
}

template <size_t N>
std::string nameOf(int value, const char* const (&names)[N]) {
    return value >= 0 && size_t(value) < N ? names[value] : std::to_string(value);
}

// "all", "N", "FIRST-LAST" or "FIRST-".
std::optional<std::pair<int, int>> parsePages(const std::string& text) {
    if (text == "all") return std::pair{0, 0};
    size_t dash = text.find('-');
    auto first = parseNumber(text.substr(0, dash), 1, INT_MAX);
    if (!first) return std::nullopt;
    if (dash == std::string::npos) return std::pair{*first, *first};
    std::string rest = text.substr(dash + 1);
    auto last = rest.empty() ? std::optional<int>(INT_MAX) : parseNumber(rest, 1, INT_MAX);
    if (!last || *last < *first) return std::nullopt;
    return std::pair{*first, *last};
}

// "1.0" to "2.0" in steps of 0.1 gives the zoom index 0..10.
std::optional<int> parseZoom(const std::string& text) {
    char* end = nullptr;
    double zoom = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !(zoom >= 1.0 - 1e-9 && zoom <= 2.0 + 1e-9)) return std::nullopt;
    double steps = (zoom - 1.0) * 10.0;
    if (std::fabs(steps - std::round(steps)) > 1e-6) return std::nullopt;
    return int(std::lround(steps));
}

class Parser {
public:
    Parser(CommandLine& line) : line_(line) {}

    // Handles one option; answers an error text, or empty.
    std::string take(int id, const std::string& value);

private:
    void change(const std::string& argument, Override override) {
        line_.overrides.push_back(std::move(override));
        line_.overrideArguments.push_back(argument);
    }
    // `field` picks the option: [](job::ConvertOptions& o) -> auto& { return o.pageZoom; }.
    template <class Field>
    std::string colour(const std::string& name, const std::string& value, Field field) {
        auto rgb = parseColour(value);
        if (!rgb) return "--" + name + " wants a colour as #RRGGBB, not '" + value + "'";
        change("--" + name + "=" + value, [field, c = *rgb](job::ConvertOptions& o) { field(o) = c; });
        return {};
    }
    template <class Field, class Value>
    std::string set(const std::string& argument, Field field, Value value) {
        change("--" + argument, [field, value](job::ConvertOptions& o) { field(o) = value; });
        return {};
    }

    CommandLine& line_;
};

#define FIELD(path) [](job::ConvertOptions& o) -> auto& { return o.path; }

std::string Parser::take(int id, const std::string& value) {
    using job::ConvertOptions;
    switch (id) {
    case Help: line_.help = true; return {};
    case Version: line_.version = true; return {};
    case Quiet: line_.quiet = true; return {};
    case Open: line_.open = true; return {};
    case Worker: line_.worker = true; return {};
    case Settings: line_.settingsFile = value; return {};
    case PasswordFile: line_.passwordFile = value; return {};
    case OutputRoot:
        if (value.empty()) return "--output-dir needs a folder";
        line_.outputRoot = value;
        return {};
    case PageTimeout: {
        auto seconds = parseNumber(value, 1, 86400);
        if (!seconds) return "--page-timeout wants a number of seconds from 1 to 86400, not '" + value + "'";
        line_.pageTimeoutSeconds = *seconds;
        return {};
    }
    case PageMemory: {
        auto megabytes = parseNumber(value, 1, 1 << 20);
        if (!megabytes) return "--page-memory wants a number of megabytes from 1 to 1048576, not '" + value + "'";
        line_.pageMemoryMegabytes = *megabytes;
        return {};
    }
    case Jobs: {
        auto jobs = parseNumber(value, 1, 256);
        if (!jobs) return "--jobs wants a number from 1 to 256, not '" + value + "'";
        line_.jobs = *jobs;
        return {};
    }
    case Threads: {
        auto threads = parseNumber(value, 1, 256);
        if (!threads) return "--threads wants a number from 1 to 256, not '" + value + "'";
        line_.threads = *threads;
        return {};
    }
    case FilesFrom:
        if (value.empty()) return "--files-from needs a file, or - for standard input";
        line_.filesFrom = value;
        return {};
    case NullSeparated: line_.nullSeparated = true; return {};
    case Report:
        if (value.empty()) return "--report needs a file";
        line_.reportFile = value;
        return {};
    case Pages: {
        auto pages = parsePages(value);
        if (!pages) return "--pages wants all, N or FIRST-LAST (from 1, FIRST <= LAST), not '" + value + "'";
        change("--pages=" + value, [p = *pages](ConvertOptions& o) {
            o.pageRange = p.first == 0 ? job::PageSelection::AllPages : job::PageSelection::SelectedPages;
            if (p.first != 0) {
                o.startPage = p.first;
                o.endPage = p.second;
            }
        });
        return {};
    }
    case Zoom: {
        auto zoom = parseZoom(value);
        if (!zoom) return "--zoom wants 1.0 to 2.0 in steps of 0.1, not '" + value + "'";
        change("--zoom=" + value, [z = *zoom](ConvertOptions& o) { o.pageZoom = z; });
        return {};
    }
    case Links: return set("links", FIELD(writeLinks), true);
    case NoLinks: return set("no-links", FIELD(writeLinks), false);
    case Title:
        change("--title=" + value, [value](ConvertOptions& o) {
            o.useCustomTitle = true;
            o.customTitle = value;
        });
        return {};
    case DefaultTitle: return set("default-title", FIELD(useCustomTitle), false);
    case Keywords:
        change("--keywords=" + value, [value](ConvertOptions& o) { o.page.keywords = value; });
        return {};
    case Frames: {
        auto frames = parseName(value, FrameNames);
        if (!frames) return "--frames wants one of " + nameList(FrameNames) + ", not '" + value + "'";
        return set("frames=" + value, FIELD(page.frameStructure), job::FrameStructure(*frames));
    }
    case OutputModeOption: {
        auto mode = parseName(value, ModeNames);
        if (!mode) return "--output-mode wants one of " + nameList(ModeNames) + ", not '" + value + "'";
        return set("output-mode=" + value, FIELD(page.outputMode), job::OutputMode(*mode));
    }
    case Background: return colour("background", value, FIELD(page.htmlBackground));
    case BookmarksBackground: return colour("bookmarks-background", value, FIELD(bookmarksBackground));
    case NavigationBackground: return colour("navigation-background", value, FIELD(navigationBackground));
    case LinkColour: return colour("link-colour", value, FIELD(page.linkColor));
    case VisitedLinkColour: return colour("visited-link-colour", value, FIELD(page.visitedLinkColor));
    case ActiveLinkColour: return colour("active-link-colour", value, FIELD(page.activeLinkColor));
    case ImageFormat: {
        auto format = parseName(value, FormatNames);
        if (!format) return "--image-format wants one of " + nameList(FormatNames) + ", not '" + value + "'";
        return set("image-format=" + value, FIELD(page.imagesFormat), job::ImagesFormat(*format));
    }
    case JpegQuality: {
        auto quality = parseNumber(value, 1, 100);
        if (!quality) return "--jpeg-quality wants a number from 1 to 100, not '" + value + "'";
        return set("jpeg-quality=" + value, FIELD(page.jpegQuality), int32_t(*quality));
    }
    case JpegGrey: return set("jpeg-grey", FIELD(page.greyJpeg), true);
    case JpegColour: return set("jpeg-colour", FIELD(page.greyJpeg), false);
    case NoImages: return set("no-images", FIELD(page.writeImages), false);
    case Images: return set("images", FIELD(page.writeImages), true);
    }
    return "unknown option";
}

#undef FIELD

std::string unknownOptionText(int argc, char** argv) {
    if (optopt != 0 && optopt < 256) {
        for (const option& o : LongOptions)
            if (o.val == optopt && o.has_arg == required_argument && o.name && optopt < 256)
                return std::string("option -") + char(optopt) + " wants a value";
        return std::string("unknown option -") + char(optopt);
    }
    const char* given = optind - 1 < argc ? argv[optind - 1] : "?";
    return std::string("unknown option or missing value: ") + given;
}

}  // namespace

std::optional<platform::Rgb> parseColour(const std::string& text) {
    std::string hex = !text.empty() && text[0] == '#' ? text.substr(1) : text;
    if (hex.size() != 6 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return std::nullopt;
    unsigned long rgb = std::strtoul(hex.c_str(), nullptr, 16);
    return platform::Rgb{uint8_t(rgb >> 16 & 0xFF), uint8_t(rgb >> 8 & 0xFF), uint8_t(rgb & 0xFF)};
}

std::string colourText(platform::Rgb colour) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", unsigned(colour.red), unsigned(colour.green),
                  unsigned(colour.blue));
    return text;
}

ParseResult parseCommandLine(int argc, char** argv) {
    CommandLine line;
    Parser parser(line);
    optind = 0;  // start afresh (GNU)
    opterr = 0;
    for (;;) {
        int id = getopt_long(argc, argv, ShortOptions, LongOptions, nullptr);
        if (id == -1) break;
        if (id == '?' || id == ':') return {std::nullopt, unknownOptionText(argc, argv)};
        std::string error = parser.take(id, optarg ? optarg : "");
        if (!error.empty()) return {std::nullopt, error};
    }
    for (int i = optind; i < argc; ++i) line.files.emplace_back(argv[i]);
    if (line.files.empty() && line.filesFrom.empty() && !line.help && !line.version)
        return {std::nullopt, "no PDF file given"};
    if (line.nullSeparated && line.filesFrom.empty()) return {std::nullopt, "--null goes with --files-from"};
    return {std::move(line), {}};
}

std::string usageText(const job::ConvertOptions& o) {
    auto pages = o.pageRange == job::PageSelection::AllPages ? std::string("all")
                                  : std::to_string(o.startPage) + "-" + std::to_string(o.endPage);
    char zoom[16];
    std::snprintf(zoom, sizeof zoom, "%.1f", 1.0 + o.pageZoom / 10.0);
    std::string title = o.useCustomTitle ? "'" + o.customTitle + "'" : "the PDF's name";
    auto row = [](const std::string& option, const std::string& what, const std::string& now) {
        std::string line = "  " + option;
        line.resize(std::max<size_t>(line.size() + 2, 34), ' ');  // two spaces part option and text, for help2man
        return line + what + (now.empty() ? "" : " [" + now + "]") + "\n";
    };
    std::string text =
        "Usage: folivex-convert [OPTION]... FILE.pdf...\n"
        "Converts each PDF into HTML in a folder beside it, named after it, as the desktop program does\n"
        "with the options of \"Settings.ini\". Each option below overrides its setting; the value in\n"
        "brackets is the one in effect.\n\n"
        "Pages and pictures:\n";
    text += row("-p, --pages=all|N|FIRST-LAST", "pages to convert (FIRST- runs to the end)", pages);
    text += row("-z, --zoom=1.0..2.0", "zoom in steps of 0.1; 1.0 is 100 pixels per inch", zoom);
    text += row("    --images, --no-images", "write page background images or not",
                o.page.writeImages ? "images" : "no images");
    text += row("    --image-format=FORMAT", "png, jpg, bmp or gif", nameOf(int(o.page.imagesFormat), FormatNames));
    text += row("    --jpeg-quality=1..100", "quality of jpg images", std::to_string(o.page.jpegQuality));
    text += row("    --jpeg-grey, --jpeg-colour", "grey or colour jpg images", o.page.greyJpeg ? "grey" : "colour");
    text += "\nHTML:\n";
    text += row("    --links, --no-links", "write the PDF's links as link areas", o.writeLinks ? "links" : "no links");
    text += row("    --title=TEXT", "title of the frame set page", title);
    text += row("    --default-title", "title it with the PDF's name", "");
    text += row("    --keywords=TEXT", "keywords meta element (empty: none)", "'" + o.page.keywords + "'");
    text += row("    --frames=KIND", "page-index, bookmarks or none", nameOf(int(o.page.frameStructure), FrameNames));
    text += row("    --output-mode=MODE", "with --frames=none: single or pages",
                nameOf(int(o.page.outputMode), ModeNames));
    text += row("    --background=#RRGGBB", "page background", colourText(o.page.htmlBackground));
    text += row("    --bookmarks-background=#RRGGBB", "page index background", colourText(o.bookmarksBackground));
    text += row("    --navigation-background=#RRGGBB", "navigation bar background",
                colourText(o.navigationBackground));
    text += row("    --link-colour=#RRGGBB", "unvisited links", colourText(o.page.linkColor));
    text += row("    --visited-link-colour=#RRGGBB", "visited links", colourText(o.page.visitedLinkColor));
    text += row("    --active-link-colour=#RRGGBB", "active and hovered links", colourText(o.page.activeLinkColor));
    text += "\nThe run:\n";
    text += row("-s, --settings=FILE", "read the options from FILE instead of Settings.ini", "");
    text += row("    --password-file=FILE", "its first line is tried as owner and user password", "");
    text += row("-o, --output-dir=DIR", "put each PDF's folder in DIR instead of beside the PDF", "");
    text += row("-j, --jobs=N", "convert up to N files at once, one process each", "1");
    text += row("    --threads=N", "convert the pages of a file on N threads", "cores / -j");
    text += row("    --files-from=FILE", "convert the files named in FILE, one a line (-: stdin)", "");
    text += row("    --null", "with --files-from: the names end with a NUL byte, not a line end", "");
    text += row("    --report=FILE", "add one JSON line per file to FILE: pages, problems, time", "");
    text += row("    --page-timeout=SECONDS", "leave out a page that takes longer", "60");
    text += row("    --page-memory=MB", "leave out a page whose content needs more memory", "400");
    text += row("    --open", "open the result with the desktop's handler", "");
    text += row("-q, --quiet", "no progress on stderr", "");
    text += row("    --inspect FILE.pdf", "show what the engine reads from a PDF", "");
    text += row("-h, --help", "show this text", "");
    text += row("-V, --version", "show the version", "");
    text +=
        "\nPasswords are never given on the command line: without --password-file a password is\n"
        "asked on the terminal when a PDF needs one. The result's path is printed on stdout.\n"
        "A page left out gets a page file saying why, and the run goes on.\n"
        "Exit status: 0 every file converted, 1 a file or a page was not converted, 2 usage error,\n"
        "130 stopped (Ctrl+C lets the page being written finish, unless it has run for more than\n"
        "two seconds).\n";
    return text;
}

}  // namespace folivex::cli
