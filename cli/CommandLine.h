// The command line of folivex-convert: options that override "Settings.ini",
// and the options of the command itself.
#pragma once

#include "cli/OptionFlags.h"
#include "job/ConvertOptions.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace folivex::cli {

// A change to the options the settings file gave.
using Override = job::OptionChange;

struct CommandLine {
    std::vector<std::string> files;
    std::vector<Override> overrides;
    // The overriding options again, each as one "--name=value" argument, for
    // the converters started with -j.
    std::vector<std::string> overrideArguments;
    std::string settingsFile;  // empty: the usual "Settings.ini"
    std::string passwordFile;  // empty: none
    std::string outputRoot;    // empty: each output folder beside its PDF
    int jobs = 1;
    int threads = 0;                // pages of a file converted at once; 0: the usable CPUs shared among the jobs
    std::string filesFrom;          // a file naming more files to convert ("-": stdin); empty: none
    bool nullSeparated = false;     // the names in filesFrom end with NUL, not a line end
    std::string reportFile;         // where a JSON line per file is added; empty: none
    int pageTimeoutSeconds = 60;    // a page that takes longer is left out
    int pageMemoryMegabytes = 400;  // a page whose records need more is left out
    bool quiet = false;
    bool open = false;  // --open: open the result (the command line's default is not to)
    bool help = false;
    bool version = false;
    bool worker = false;  // a converter started by another one for -j

    void applyTo(job::ConvertOptions& options) const {
        for (const Override& change : overrides) change(options);
    }
};

struct ParseResult {
    std::optional<CommandLine> commandLine;  // none: usage error
    std::string error;
};

ParseResult parseCommandLine(int argc, char** argv);
// The text of --help, showing each value the options in effect hold.
std::string usageText(const job::ConvertOptions& current);

}  // namespace folivex::cli
