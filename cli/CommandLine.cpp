/*
 * Turns argv into a CommandLine and writes the --help text. Run flags and the option catalogue's
 * flags share one getopt_long table, and the id getopt gives back decides the path: ids from
 * FirstOptionFlag up go to takeOptionFlag, lower ones to takeRunFlag. Run flags set fields at
 * once, while option flags are kept as changes, to be applied after the settings file is loaded.
 * The first error text ends the parse. getopt keeps its position in globals, so two parses must
 * not run at the same time.
 */
#include "cli/CommandLine.h"

#include "cli/OptionFlags.h"
#include "platform/UsableCpus.h"

#include <getopt.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace folivex::cli {

namespace {

// The run's own flags: how this command runs, not what a conversion
// writes. The options' flags come from the option catalogue (OptionFlags).
enum RunFlag : int {
    // A flag with a short form has that letter as its id, which is what getopt_long gives back for
    // the short form, so -j and --jobs reach the same case.
    Help = 'h',
    Version = 'V',
    Quiet = 'q',
    Jobs = 'j',
    Settings = 's',
    OutputRoot = 'o',
    // Flags with a long form alone are numbered from 256, past every one-byte letter, so none can
    // be taken for a short flag. They must also stay below FirstOptionFlag.
    PasswordFile = 256,
    Worker,
    PageTimeout,
    PageMemory,
    Threads,
    FilesFrom,
    NullSeparated,
    Report,
};

// The third field is null, which makes getopt_long return the fourth as the id. The all-zero entry
// that must end such a table is not here: FlagTables adds it after the catalogue's flags.
const option RunFlags[] = {
    {"help", no_argument, nullptr, Help},
    {"version", no_argument, nullptr, Version},
    {"quiet", no_argument, nullptr, Quiet},
    {"jobs", required_argument, nullptr, Jobs},
    {"settings", required_argument, nullptr, Settings},
    {"password-file", required_argument, nullptr, PasswordFile},
    {"output-dir", required_argument, nullptr, OutputRoot},
    {"worker", no_argument, nullptr, Worker},
    {"page-timeout", required_argument, nullptr, PageTimeout},
    {"page-memory", required_argument, nullptr, PageMemory},
    {"threads", required_argument, nullptr, Threads},
    {"files-from", required_argument, nullptr, FilesFrom},
    {"null", no_argument, nullptr, NullSeparated},
    {"report", required_argument, nullptr, Report},
};
// A colon after a letter means that it takes a value. This has to agree with required_argument in
// RunFlags, or the short and long forms would parse differently.
constexpr const char* RunShortFlags = "hVqj:s:o:";

// The last argument of each line is the default shown. Those for jobs, timeout and memory are
// written by hand and must be kept equal to the initial values in CommandLine; the one for threads
// is worked out on the running machine.
std::string runFlagsHelp() {
    std::string text;
    text += helpLine("-s, --settings=FILE", "read the options from FILE instead of Settings.ini", "");
    text += helpLine("    --password-file=FILE", "its first line is tried as owner and user password", "");
    text += helpLine("-o, --output-dir=DIR", "put each PDF's folder in DIR instead of beside the PDF", "");
    text += helpLine("-j, --jobs=N", "convert up to N files at once, one process each", "1");
    text += helpLine("    --page-timeout=SECONDS", "leave out a page that takes longer", "60");
    text += helpLine("    --page-memory=MB", "leave out a page whose content needs more memory", "400");
    text += helpLine("    --threads=N", "convert the pages of a file on N threads",
                     std::to_string(platform::usableCpus()) + " usable CPUs / -j");
    text += helpLine("    --files-from=FILE", "convert the files named in FILE, one a line (-: stdin)", "");
    text += helpLine("    --null", "with --files-from: the names end with a NUL byte, not a line end", "");
    text += helpLine("    --report=FILE", "add one JSON line per file to FILE: pages, problems, time", "");
    text += helpLine("-q, --quiet", "no progress on stderr", "");
    text += helpLine("    --inspect FILE.pdf", "show what the engine reads from a PDF", "");
    text += helpLine("-h, --help", "show this text", "");
    text += helpLine("-V, --version", "show the version", "");
    return text;
}

// Handles one run flag; answers an error text, or empty.
std::string takeRunFlag(CommandLine& line, int id, const std::string& value) {
    switch (id) {
    case Help: line.help = true; return {};
    case Version: line.version = true; return {};
    case Quiet: line.quiet = true; return {};
    case Worker: line.worker = true; return {};
    // An empty value leaves the field as if the flag had not been given, so "--settings=" means
    // the usual settings file.
    case Settings: line.settingsFile = value; return {};
    case PasswordFile: line.passwordFile = value; return {};
    case OutputRoot:
        // An empty string in this field stands for "not given", so storing one would drop the flag
        // without a word. The file list and the report refuse it for the same reason.
        if (value.empty()) return "--output-dir needs a folder";
        line.outputRoot = value;
        return {};
    case PageTimeout: {
        // The upper bound is one day: 24 * 60 * 60 = 86400 seconds.
        auto seconds = parseWholeNumber(value, 1, 86400);
        if (!seconds) return "--page-timeout wants a number of seconds from 1 to 86400, not '" + value + "'";
        line.pageTimeoutSeconds = *seconds;
        return {};
    }
    case PageMemory: {
        // The bound 1 << 20 is 1048576 megabytes. Turned into bytes later by another shift of 20
        // bits it is 2^40, which fits a 64-bit size_t.
        auto megabytes = parseWholeNumber(value, 1, 1 << 20);
        if (!megabytes) return "--page-memory wants a number of megabytes from 1 to 1048576, not '" + value + "'";
        line.pageMemoryMegabytes = *megabytes;
        return {};
    }
    case Jobs: {
        auto jobs = parseWholeNumber(value, 1, 256);
        if (!jobs) return "--jobs wants a number from 1 to 256, not '" + value + "'";
        line.jobs = *jobs;
        return {};
    }
    case Threads: {
        // Zero is outside the range given here because the field's 0 already means that the usable
        // CPUs are shared among the jobs.
        auto threads = parseWholeNumber(value, 1, 256);
        if (!threads) return "--threads wants a number from 1 to 256, not '" + value + "'";
        line.threads = *threads;
        return {};
    }
    case FilesFrom:
        if (value.empty()) return "--files-from needs a file, or - for standard input";
        line.filesFrom = value;
        return {};
    case NullSeparated: line.nullSeparated = true; return {};
    case Report:
        if (value.empty()) return "--report needs a file";
        line.reportFile = value;
        return {};
    }
    return "unknown option";
}

// The catalogue's flags are numbered from here, in optionFlagNames() order.
constexpr int FirstOptionFlag = 1000;

// getopt's tables: the run flags, then the options' flags.
struct FlagTables {
    // The entries point into the name strings of the catalogue, so the vector optionFlagNames()
    // gives must stay alive and unchanged as long as these tables are used.
    std::vector<option> longFlags;
    std::string shortFlags = RunShortFlags;

    FlagTables() {
        longFlags.assign(std::begin(RunFlags), std::end(RunFlags));
        const std::vector<OptionFlagName>& names = optionFlagNames();
        for (size_t i = 0; i < names.size(); ++i) {
            // The id holds the place in the catalogue: the entry at index 2 gets 1002, and
            // parseCommandLine subtracts 1000 to find it again.
            int id = FirstOptionFlag + int(i);
            longFlags.push_back(
                {names[i].name.c_str(), names[i].takesValue ? required_argument : no_argument, nullptr, id});
            if (names[i].shortName) shortFlags += std::string(1, names[i].shortName) + (names[i].takesValue ? ":" : "");
        }
        // getopt_long has no length to go by and stops at an all-zero entry; without it the search
        // would run past the end of the vector.
        longFlags.push_back({nullptr, 0, nullptr, 0});
    }

    // The id of a short flag that belongs to an option.
    int idOfShort(int id) const {
        // For a short flag getopt_long returns the letter, not the id in the long table. A letter
        // found in the catalogue becomes that entry's id; run flags and long ids match no letter
        // there and pass through. Should both sets use one letter, the catalogue's entry wins.
        const std::vector<OptionFlagName>& names = optionFlagNames();
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i].shortName && names[i].shortName == id) return FirstOptionFlag + int(i);
        return id;
    }
};

// Built at the first call and kept for the life of the program, since getopt_long and
// unknownOptionText both need the same tables.
const FlagTables& flagTables() {
    static const FlagTables tables;
    return tables;
}

// Handles one option flag; answers an error text, or empty.
std::string takeOptionFlag(CommandLine& line, const OptionFlagName& flag, const std::string& value) {
    // A refused value leaves both lists of the command line untouched.
    FlagChange change = changeOfFlag(flag, value);
    if (!change.change) return change.error;
    // Changes are applied in the order given, so of two that set the same option the later one
    // holds. The argument kept beside each is spelled in the long form even when the short one was
    // typed, which makes it a single argument for a worker.
    line.overrides.push_back(*change.change);
    // The first converter opens the result of the whole run, not each worker.
    if (flag.option != job::OptionId::OpenResult)
        line.overrideArguments.push_back("--" + flag.name + (flag.takesValue ? "=" + value : std::string()));
    return {};
}

// Must be called straight after getopt_long has failed, as it reads the optopt and optind that
// call left behind.
std::string unknownOptionText(int argc, char** argv) {
    if (optopt != 0 && optopt < 256) {
        std::string shortFlags = flagTables().shortFlags;
        size_t at = shortFlags.find(char(optopt));
        // A letter followed by a colon in the table is known and lacks its value. With "-j" as the
        // last argument, optopt is 'j', the table holds "j:", and the text is "option -j wants a
        // value".
        if (at != std::string::npos && at + 1 < shortFlags.size() && shortFlags[at + 1] == ':')
            return std::string("option -") + char(optopt) + " wants a value";
        return std::string("unknown option -") + char(optopt);
    }
    // For an unknown long flag optopt is 0, and for a long-only flag without its value it is 256
    // or more. By then optind has moved past the argument at fault, so that is the one before it.
    const char* given = optind - 1 < argc ? argv[optind - 1] : "?";
    return std::string("unknown option or missing value: ") + given;
}

}  // namespace

// Options are read first, then files, and the checks that need the whole line come last, since
// flags may come in any order.
ParseResult parseCommandLine(int argc, char** argv) {
    CommandLine line;
    const FlagTables& tables = flagTables();
    optind = 0;  // start afresh (GNU)
    // Keeps getopt from printing messages of its own; the caller prints the error text of the
    // result instead.
    opterr = 0;
    for (;;) {
        int id = getopt_long(argc, argv, tables.shortFlags.c_str(), tables.longFlags.data(), nullptr);
        if (id == -1) break;
        if (id == '?' || id == ':') return {std::nullopt, unknownOptionText(argc, argv)};
        id = tables.idOfShort(id);
        // optarg is null for a flag without a value, and a std::string must not be made from null.
        std::string value = optarg ? optarg : "";
        std::string error = id >= FirstOptionFlag
                                ? takeOptionFlag(line, optionFlagNames().at(size_t(id - FirstOptionFlag)), value)
                                : takeRunFlag(line, id, value);
        if (!error.empty()) return {std::nullopt, error};
    }
    // GNU getopt_long moves the arguments that are not flags to the end, so "a.pdf -j 2 b.pdf"
    // leaves a.pdf and b.pdf from optind on.
    for (int i = optind; i < argc; ++i) line.files.emplace_back(argv[i]);
    if (line.files.empty() && line.filesFrom.empty() && !line.help && !line.version)
        return {std::nullopt, "no PDF file given"};
    if (line.nullSeparated && line.filesFrom.empty()) return {std::nullopt, "--null goes with --files-from"};
    // The command line prints where the result is; it opens it only when asked.
    job::ConvertOptions asked;
    asked.openResult = false;
    // The overrides are run on throwaway options just to learn what they make of openResult.
    // Starting from false keeps that option's own default, and later the settings file, from
    // deciding it.
    line.applyTo(asked);
    line.open = asked.openResult;
    return {std::move(line), {}};
}

// The options are shown with the values in `o`, so the caller loads the settings first. The run
// flags show their built-in defaults whatever was given: "--jobs=4 --help" still shows 1.
std::string usageText(const job::ConvertOptions& o) {
    job::ConvertOptions shown = o;
    shown.openResult = false;  // the command line's own default: print, not open
    std::string text =
        "Usage: folivex-convert [OPTION]... FILE.pdf...\n"
        "Converts each PDF into HTML in a folder beside it, named after it, as the desktop program does\n"
        "with the options of \"Settings.ini\". Each option below overrides its setting; the value in\n"
        "brackets is the one in effect.\n\n";
    text += optionFlagsHelp(shown);
    text += "\nThe run:\n";
    text += runFlagsHelp();
    text += "\nPasswords are never given on the command line: without --password-file a password is\n"
            "asked on the terminal when a PDF needs one. The result's path is printed on stdout.\n"
            "A page left out gets a page file saying why, and the run goes on.\n"
            "Exit status: 0 every file converted, 1 a file or a page was not converted, 2 usage error,\n"
            "130 stopped (Ctrl+C lets the page being written finish, unless it has run for more than\n"
            "two seconds).\n";
    return text;
}

}  // namespace folivex::cli
