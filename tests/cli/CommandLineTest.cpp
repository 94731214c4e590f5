/*
 * Checks how argument lists become conversion options, and how options become text again. Most
 * tests go through parse(), which yields either a command line or an error, and optionsAfter(),
 * which applies the parsed command line to default options so that a test sees only what its
 * arguments changed. The later tests go the other way: overrideArguments must parse back to the
 * same options, and the help text must show the values in effect. The catalogue test builds its
 * flags from the option catalogue itself, so a new option with a flag is covered without being
 * listed here.
 */
#include "cli/CommandLine.h"
#include "support/ChangedOptions.h"
#include "cli/ParallelRun.h"
#include "job/ConversionJob.h"
#include "platform/UsableCpus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

using namespace folivex::cli;
using folivex::job::ConvertOptions;
using folivex::platform::colourWordOf;
using folivex::platform::rgbOfColourWord;

namespace {

// Builds the argv a program would get: its own name first and a null pointer last, which the count
// leaves out. The list is taken by value because the parser wants writable char pointers.
ParseResult parse(std::vector<std::string> args) {
    args.insert(args.begin(), "folivex-convert");
    std::vector<char*> argv;
    // The pointers are taken only after the program name is inserted, since inserting can move the
    // strings.
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    return parseCommandLine(int(args.size()), argv.data());
}

// A parse failure is recorded with its error text and default options are returned, so the
// caller's later checks still run and may fail too.
ConvertOptions optionsAfter(const std::vector<std::string>& args) {
    ParseResult result = parse(args);
    EXPECT_TRUE(result.commandLine) << result.error;
    ConvertOptions options;
    if (result.commandLine) result.commandLine->applyTo(options);
    return options;
}

}  // namespace

TEST(CommandLineTest, UsageErrors) {
    // Apart from the cases that are about having no file, a.pdf is given so that the option is the
    // only thing to refuse. "--zoom" comes last in its case because it then has no value to take.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--quiet"},
        {"--bogus", "a.pdf"},
        {"-x", "a.pdf"},
        {"a.pdf", "--zoom"},
        {"--zoom=2.5", "a.pdf"},
        {"--zoom=1.25", "a.pdf"},
        {"--zoom=abc", "a.pdf"},
        {"--pages=0-3", "a.pdf"},
        {"--pages=5-3", "a.pdf"},
        {"--pages=3-x", "a.pdf"},
        {"--jobs=0", "a.pdf"},
        {"-j", "many", "a.pdf"},
        {"--threads=0", "a.pdf"},
        {"--null", "a.pdf"},
        {"--files-from=", "a.pdf"},
        {"--report="},
        {"--jpeg-quality=101", "a.pdf"},
        {"--frames=left", "a.pdf"},
        {"--output-mode=book", "a.pdf"},
        {"--image-format=tiff", "a.pdf"},
        {"--background-scale=3", "a.pdf"},
        {"--background-scale=2x", "a.pdf"},
        {"--background=#12345", "a.pdf"},
        {"--link-colour=red", "a.pdf"},
    };
    // A refusal must also say why: no command line and an error that is not empty.
    for (const auto& args : cases) {
        ParseResult result = parse(args);
        EXPECT_FALSE(result.commandLine) << ::testing::PrintToString(args);
        EXPECT_FALSE(result.error.empty()) << ::testing::PrintToString(args);
    }
}

// -j alone shares the usable CPUs among its converters; --threads overrides.
TEST(CommandLineTest, ThreadsAreSharedAmongJobsUnlessGiven) {
    // The result is dereferenced unchecked, so pass only arguments that parse.
    auto threads = [](std::vector<std::string> args) { return threadsPerProcess(*parse(args).commandLine); };
    EXPECT_EQ(threads({"a.pdf"}), folivex::platform::usableCpus());
    // The share never falls to 0: with 8 usable CPUs, 8 / 256 is 0 in whole numbers, yet a
    // converter gets one thread.
    EXPECT_EQ(threads({"-j", "256", "a.pdf"}), 1);
    EXPECT_EQ(threads({"-j", "2", "--threads=3", "a.pdf"}), 3);
    // A list stands in for file arguments, and --null is accepted only because there is a list;
    // with a.pdf alone it is a usage error above.
    EXPECT_TRUE(parse({"--files-from=-", "--null"}).commandLine);
}

TEST(CommandLineTest, HelpAndVersionNeedNoFile) {
    EXPECT_TRUE(parse({"--help"}).commandLine->help);
    EXPECT_TRUE(parse({"-V"}).commandLine->version);
}

TEST(CommandLineTest, FilesAndOptionsInAnyOrder) {
    // Covers a value given as the next argument, options between files, and "--", after which even
    // a name with leading dashes is a file.
    ParseResult result = parse({"a.pdf", "-q", "--jobs", "3", "b.pdf", "--", "--c.pdf"});
    ASSERT_TRUE(result.commandLine) << result.error;
    EXPECT_EQ(result.commandLine->files, (std::vector<std::string>{"a.pdf", "b.pdf", "--c.pdf"}));
    EXPECT_TRUE(result.commandLine->quiet);
    EXPECT_EQ(result.commandLine->jobs, 3);
}

TEST(CommandLineTest, OverridesReachTheOptions) {
    ConvertOptions o =
        optionsAfter({"--pages=3-5", "--zoom=1.3", "--links", "--title=My <Book>", "--keywords=a,b", "--frames=none",
                      "--output-mode=pages", "--background=#102030", "--link-colour=FF0000", "--image-format=jpg",
                      "--jpeg-quality=55", "--jpeg-grey", "--no-images", "--background-scale=2", "x.pdf"});
    EXPECT_EQ(o.pageRange, folivex::job::PageSelection::SelectedPages);
    EXPECT_EQ(o.startPage, 3);
    EXPECT_EQ(o.endPage, 5);
    // The zoom is stored as a small whole number, not as the factor: 1.3 gives 3, and the help
    // test below shows 5 as 1.5.
    EXPECT_EQ(o.pageZoom, 3);
    EXPECT_TRUE(o.writeLinks);
    EXPECT_TRUE(o.useCustomTitle);
    EXPECT_EQ(o.customTitle, "My <Book>");
    EXPECT_EQ(o.page.keywords, "a,b");
    EXPECT_EQ(o.page.frameStructure, folivex::job::FrameStructure::NoFrames);
    EXPECT_EQ(o.page.outputMode, folivex::job::OutputMode::DocumentsByPages);
    // The digits 10, 20, 30 are red, green and blue, and come out as 0x302010.
    EXPECT_EQ(colourWordOf(o.page.htmlBackground), 0x302010u);  // red in the lowest byte
    // The leading # may be left out.
    EXPECT_EQ(colourWordOf(o.page.linkColor), 0x0000FFu);
    EXPECT_EQ(o.page.imagesFormat, folivex::job::ImagesFormat::Jpg);
    EXPECT_EQ(o.page.jpegQuality, 55);
    EXPECT_TRUE(o.page.greyJpeg);
    EXPECT_FALSE(o.page.writeImages);
    EXPECT_EQ(o.page.backgroundResolution, folivex::job::BackgroundResolution::Double);
    EXPECT_EQ(optionsAfter({"--background-scale", "1", "x.pdf"}).page.backgroundResolution,
              folivex::job::BackgroundResolution::Single);
}

TEST(CommandLineTest, PageRanges) {
    EXPECT_EQ(optionsAfter({"--pages=all", "x.pdf"}).pageRange, folivex::job::PageSelection::AllPages);
    // One number sets both ends, so 7 means 7 to 7.
    ConvertOptions single = optionsAfter({"-p", "7", "x.pdf"});
    EXPECT_EQ(single.startPage, 7);
    EXPECT_EQ(single.endPage, 7);
    ConvertOptions open = optionsAfter({"--pages=4-", "x.pdf"});
    EXPECT_EQ(open.startPage, 4);
    // An open range ends at the largest int, so the parser needs no page count.
    EXPECT_EQ(open.endPage, INT_MAX);
}

TEST(CommandLineTest, LaterOptionsWin) {
    ConvertOptions o = optionsAfter({"--no-images", "--images", "--title=A", "--default-title", "x.pdf"});
    EXPECT_TRUE(o.page.writeImages);
    EXPECT_FALSE(o.useCustomTitle);
    // --default-title only switches the custom title off; the text given earlier stays.
    EXPECT_EQ(o.customTitle, "A");
}

TEST(CommandLineTest, OverrideArgumentsParseToTheSameOptions) {
    ParseResult first = parse({"-p", "2-9", "-z", "1.5", "--title", "T x", "--frames", "bookmarks",
                               "--visited-link-colour", "#abcdef", "--jpeg-colour", "x.pdf"});
    ASSERT_TRUE(first.commandLine);
    std::vector<std::string> again = first.commandLine->overrideArguments;
    // The override arguments hold options only, and a command line without a file would be
    // refused.
    again.push_back("x.pdf");
    ConvertOptions a, b;
    // Both sides start from default options, so any difference comes from the arguments.
    first.commandLine->applyTo(a);
    b = optionsAfter(again);
    EXPECT_EQ(a.startPage, b.startPage);
    EXPECT_EQ(a.endPage, b.endPage);
    EXPECT_EQ(a.pageZoom, b.pageZoom);
    EXPECT_EQ(a.customTitle, b.customTitle);
    EXPECT_EQ(a.page.frameStructure, b.page.frameStructure);
    EXPECT_EQ(a.page.visitedLinkColor, b.page.visitedLinkColor);
    EXPECT_EQ(a.page.greyJpeg, b.page.greyJpeg);
}

TEST(CommandLineTest, ColoursRoundTrip) {
    // Red 33, green 00 and blue FF become 0xFF0033, with the bytes in reverse order of the text.
    EXPECT_EQ(colourWordOf(*parseColour("#3300FF")), 0xFF0033u);
    EXPECT_EQ(colourText(rgbOfColourWord(0xFF0033)), "#3300FF");
    // Text that is not a colour gives no value rather than a default colour.
    EXPECT_FALSE(parseColour("#GG0000"));
    EXPECT_FALSE(parseColour(""));
}

TEST(CommandLineTest, HelpShowsTheValuesInEffect) {
    ConvertOptions o;
    o.pageRange = folivex::job::PageSelection::SelectedPages;
    o.startPage = 2;
    o.endPage = 4;
    o.pageZoom = 5;
    std::string text = usageText(o);
    EXPECT_NE(text.find("--pages"), std::string::npos);
    EXPECT_NE(text.find("[2-4]"), std::string::npos);
    EXPECT_NE(text.find("[1.5]"), std::string::npos);
    // No colour was set above, so this one comes from the defaults.
    EXPECT_NE(text.find("[#3300FF]"), std::string::npos);
    EXPECT_NE(text.find("--password-file"), std::string::npos);
    std::string threads = "[" + std::to_string(folivex::platform::usableCpus()) + " usable CPUs / -j]";
    EXPECT_NE(text.find(threads), std::string::npos) << text;
}

namespace {

// The command line that sets `entry` to its value in `changed`.
std::string flagFor(const folivex::job::OptionEntry& entry, const ConvertOptions& changed) {
    using folivex::job::OptionKind;
    const auto& flag = entry.flag;
    folivex::job::OptionValue value = entry.get(changed);
    // A yes/no option has no value part: the choice picks between the flag's two names.
    if (entry.kind == OptionKind::YesNo)
        return "--" + (folivex::job::intOf(value) == entry.choiceYes ? flag.name : flag.noName);
    std::string text;
    // An option with its own way of showing its value goes first, whatever its kind.
    if (flag.shown) {
        text = flag.shown(changed);
        // Shown text may be wrapped in single quotes for the reader; they are taken off because
        // they would become part of the value.
        if (text.size() >= 2 && text.front() == '\'') text = text.substr(1, text.size() - 2);
    } else if (entry.kind == OptionKind::Number) {
        text = std::to_string(folivex::job::intOf(value));
    } else if (entry.kind == OptionKind::Colour) {
        text = colourText(std::get<folivex::platform::Rgb>(value));
    } else if (entry.kind == OptionKind::Text) {
        text = std::get<std::string>(value);
    } else {
        // The value is the index of its name. at() throws if the catalogue has no name for it,
        // instead of reading past the end.
        text = flag.valueNames.at(size_t(folivex::job::intOf(value)));
    }
    return "--" + flag.name + "=" + text;
}

}  // namespace

// Every option with a flag takes every value from the command line, --help
// names every flag, and the workers' arguments give the same options.
TEST(CommandLineTest, EveryCatalogueFlagReachesItsOption) {
    ConvertOptions changed = folivex::test::changedOptions();
    changed.startPage = 3;  // --pages sets both ends, so keep them in order
    changed.endPage = 700;
    std::vector<std::string> args;
    // Takes only the values whose flags are passed. Options without a flag stay at their defaults
    // here, as they must in the parsed result.
    ConvertOptions expected;
    for (const auto& entry : folivex::job::optionCatalogue()) {
        if (!entry.holdsValue() || (entry.flag.name.empty() && entry.flag.noName.empty())) continue;
        if (entry.id == folivex::job::OptionId::StartPage || entry.id == folivex::job::OptionId::EndPage) {
            // Whichever end comes up, both are copied, because no flag of their own is added for
            // them.
            expected.startPage = changed.startPage, expected.endPage = changed.endPage;
            continue;  // given by --pages
        }
        args.push_back(flagFor(entry, changed));
        entry.set(expected, entry.get(changed));
    }
    args.push_back("x.pdf");
    ParseResult result = parse(args);
    ASSERT_TRUE(result.commandLine) << result.error;
    ConvertOptions o;
    result.commandLine->applyTo(o);
    EXPECT_EQ(o, expected) << ::testing::PrintToString(args);
    EXPECT_EQ(result.commandLine->open, changed.openResult);

    std::vector<std::string> again = result.commandLine->overrideArguments;
    again.push_back("x.pdf");
    ConvertOptions fromWorkerArguments = optionsAfter(again);
    // The first converter opens the result, never a worker.
    EXPECT_EQ(std::count(again.begin(), again.end(), "--no-open") + std::count(again.begin(), again.end(), "--open"),
              0);
    // The worker arguments leave out the open choice, so it is copied over to let the comparison
    // cover everything else.
    fromWorkerArguments.openResult = expected.openResult;
    EXPECT_EQ(fromWorkerArguments, expected);

    std::string help = usageText(ConvertOptions{});
    // The names come from the parser's own list, so a flag that is accepted but missing from the
    // help fails.
    for (const OptionFlagName& flag : optionFlagNames())
        EXPECT_NE(help.find("--" + flag.name), std::string::npos) << flag.name;
}

TEST(CommandLineTest, SinglePageNumbersAndNewFlags) {
    ConvertOptions o = optionsAfter({"--start-page=4", "--end-page=5000", "--bookmark-font=courier",
                                     "--navigation-align=center", "--no-pdf-fonts", "x.pdf"});
    EXPECT_EQ(o.startPage, 4);
    EXPECT_EQ(o.endPage, 5000);
    EXPECT_EQ(o.bookmarkFont, folivex::job::BookmarkFont::Courier);
    EXPECT_EQ(o.navigationAlign, folivex::job::NavigationAlign::Center);
    EXPECT_FALSE(o.page.usePdfFonts);
    EXPECT_FALSE(parse({"--bookmark-font=comic", "x.pdf"}).commandLine);
    // Pages count from 1, so 0 is refused here as it is in --pages=0-3.
    EXPECT_FALSE(parse({"--start-page=0", "x.pdf"}).commandLine);
}
