/*
 * Runs the convert command from arguments to exit status. Options are built in layers (settings
 * file, command line, password file), the file list is merged into the files to convert, and the
 * work is done in this process or shared among worker processes. Both ways count the listed files
 * that cannot be tried as not converted, print the result's path on stdout and the summary on
 * stderr, and take their status from exitStatus.
 */
#include "cli/ConvertCommand.h"

#include "cli/CommandLine.h"
#include "cli/ConsoleReporter.h"
#include "cli/ConsoleText.h"
#include "cli/FileList.h"
#include "cli/ParallelRun.h"
#include "cli/RunReport.h"
#include "cli/StopSignal.h"
#include "cli/Terminal.h"
#include "job/ConversionJob.h"
#include "job/ConvertOptionsFile.h"
#include "job/OutputPaths.h"
#include "platform/DesktopOpen.h"

#include <unistd.h>

#include <cstdio>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <fstream>
#include <system_error>

namespace folivex::cli {

namespace {

int usageError(const std::string& text) {
    printLine(stderr, "folivex-convert: " + text);
    printLine(stderr, "Try 'folivex-convert --help' for more information.");
    return ExitUsage;
}

// The options of the settings file, then those of the command line.
std::optional<std::string> loadOptions(const CommandLine& line, job::ConvertOptions& options) {
    std::string path = line.settingsFile.empty() ? job::settingsFilePath() : line.settingsFile;
    std::error_code error;
    // Opening a directory for reading can succeed on Linux, so a good stream alone does not prove
    // that this is a file.
    bool readable = std::ifstream(path).good() && !std::filesystem::is_directory(path, error);
    // Just a file named by --settings has to be readable; a missing usual settings file is no
    // error here.
    if (!line.settingsFile.empty() && !readable) return "cannot read the settings file " + path;
    job::load(options, path);
    // Has to follow the load, or the file's values would replace those of the command line.
    line.applyTo(options);
    if (!line.passwordFile.empty()) {
        auto password = readFirstLine(line.passwordFile);
        if (!password) return "cannot read the password file " + line.passwordFile;
        // It is not known which kind of password the file holds, so the one line is set as both.
        options.ownerPassword = options.userPassword = *password;
    }
    options.openResult = line.open;  // the command line prints where the result is
    return std::nullopt;
}

// The folder given for the output folders is made when missing, with its parents.
std::optional<std::string> makeOutputRoot(const std::string& root) {
    if (root.empty()) return std::nullopt;
    std::error_code error;
    std::filesystem::create_directories(root, error);
    // create_directories returns false for a folder that was already there, so success is judged
    // by the error code and by whether a folder is there now.
    if (!error && std::filesystem::is_directory(root, error)) return std::nullopt;
    return "the output folder " + root + " cannot be made" + (error ? ": " + error.message() : std::string());
}

// Prints where the result is; opens it too when asked and no worker did.
void showResult(const std::vector<std::string>& converted, int fileCount, const job::ConvertOptions& options,
                const std::string& outputRoot, bool open) {
    // An empty path means there is no result to show, and then nothing is printed. The path is the
    // one thing this writes to stdout, so a script can read it from there.
    job::RunResult result = job::resultOfRun(converted, fileCount, options.page, outputRoot);
    if (result.path.empty()) return;
    printLine(stdout, result.path);
    std::fflush(stdout);
    if (open && !platform::openWithDesktop(result.path))
        printLine(stderr, "folivex-convert: cannot open " + result.path);
}

void printSummary(int notConverted, int fileCount) {
    if (notConverted > 0)
        std::fprintf(stderr, "folivex-convert: %d of %d file%s not converted\n", notConverted, fileCount,
                     fileCount == 1 ? " was" : "s were");
}

// A stop outranks failures: a stopped run gives ExitStopped even when files had already failed.
int exitStatus(bool stopped, int notConverted) {
    if (stopped) return ExitStopped;
    return notConverted > 0 ? ExitNotConverted : ExitConverted;
}

// Files the list names but that cannot be tried: each said on stderr and
// in the report.
int reportUnusable(const CommandLine& line, const std::vector<ListedFile>& unusable) {
    // Returns the number of entries so that the caller can add them to its totals, as they are
    // never put among the files to convert.
    for (const ListedFile& file : unusable) {
        printLine(stderr, formatText("folivex-convert: %s: entry %d: %s", line.filesFrom.c_str(), file.entry,
                                     file.problem.c_str()));
        if (!line.reportFile.empty())
            appendReportLine(line.reportFile, summaryLine({file.path,
                                                           ExitNotConverted,
                                                           0,
                                                           {},
                                                           "entry " + std::to_string(file.entry) + " of " +
                                                               line.filesFrom + ": " + file.problem,
                                                           0}));
    }
    return int(unusable.size());
}

// Converts the files one run after another in this process; a worker comes through here too, but
// leaves the result's path and the summary to the process that started it.
int convertHere(const CommandLine& line, job::ConvertOptions& options, std::atomic<bool>& stop, int unusable) {
    ConsoleReporter::Settings settings;
    settings.showProgress = !line.quiet;
    settings.progressOnOneLine = isatty(STDERR_FILENO) != 0;
    // A worker never prompts, since several of them would share one terminal.
    settings.askPasswords = !line.worker && isatty(STDIN_FILENO) != 0;
    settings.openResults = line.open;
    ConsoleReporter reporter(settings);
    RunReport report(reporter, line.reportFile);
    // With a report file the job talks to the report, which was given the reporter. The counts
    // below still come from the reporter, so the report has to pass the events on to it.
    job::Reporter& said = line.reportFile.empty() ? static_cast<job::Reporter&>(reporter) : report;
    // The lambda captures the options by reference and returns a copy at each call, so `options`
    // must outlive the job.
    job::ConversionJob job([&options] { return options; }, said);
    job.setOutputRoot(line.outputRoot);
    engine::PageBudget budget;
    budget.timeLimit = std::chrono::seconds(line.pageTimeoutSeconds);
    // Megabytes to bytes: 400 becomes 419430400. The cast comes before the shift because an int
    // would overflow from 2048 megabytes on.
    budget.memoryLimit = size_t(line.pageMemoryMegabytes) << 20;
    job.setPageBudget(budget);
    job.setThreads(threadsPerProcess(line));
    job::RunEnd end = job.run(line.files, stop);
    bool stopped = end == job::RunEnd::Stopped;
    // Files that were never reported get a line too. The number reported serves as the index of
    // the first one left, which relies on files being reported in the order of line.files: with 5
    // files and 2 reported, those at index 2 to 4 are added.
    if (!line.reportFile.empty())
        for (size_t i = report.reported().size(); i < line.files.size(); ++i)
            report.fileNotRun(line.files[i], "not converted: the run was stopped", ExitStopped);

    int fileCount = int(line.files.size()) + unusable;
    // Counted by subtraction, so files with a problem, files never begun and unusable entries are
    // all included: 4 files and 1 unusable entry with 3 converted gives 2.
    int notConverted = fileCount - int(reporter.converted().size());
    if (!line.worker) {
        // Passes false for opening because the reporter was given openResults and does it in
        // openResult; true could open the result twice.
        if (end == job::RunEnd::Finished) showResult(reporter.converted(), fileCount, options, line.outputRoot, false);
        if (!stopped) printSummary(notConverted, fileCount);
    }
    return exitStatus(stopped, notConverted);
}

int convertInParallel(const CommandLine& line, const job::ConvertOptions& options, std::atomic<bool>& stop,
                      int unusable) {
    ParallelOutcome outcome = runInParallel(line, !line.quiet, stop);
    // The workers know nothing of the unusable entries, so they are added here to keep the failed
    // count in line with fileCount.
    outcome.failed += unusable;
    int fileCount = int(line.files.size()) + unusable;
    if (!outcome.stopped) {
        // Opening is done here, once for the whole run, as the open option is left out of the
        // arguments kept for the workers.
        showResult(outcome.converted, fileCount, options, line.outputRoot, line.open);
        printSummary(outcome.failed, fileCount);
    }
    return exitStatus(outcome.stopped, outcome.failed);
}

}  // namespace

int runConvert(int argc, char** argv) {
    ParseResult parsed = parseCommandLine(argc, argv);
    if (!parsed.commandLine) return usageError(parsed.error);
    CommandLine& line = *parsed.commandLine;
    // Answered before the settings are read, so --version works even when they cannot be.
    if (line.version) {
        std::printf("folivex-convert %s\n", FOLIVEX_VERSION);
        return ExitConverted;
    }
    job::ConvertOptions options;
    if (auto problem = loadOptions(line, options)) return usageError(*problem);
    // Comes after loadOptions because the help shows the values in effect, and before
    // makeOutputRoot so that asking for help creates no folder.
    if (line.help) {
        std::fputs(usageText(options).c_str(), stdout);
        return ExitConverted;
    }
    if (auto problem = makeOutputRoot(line.outputRoot)) {
        printLine(stderr, "folivex-convert: " + *problem);
        return ExitNotConverted;
    }
    std::vector<ListedFile> unusable;
    if (!line.filesFrom.empty()) {
        std::optional<std::vector<ListedFile>> listed = readFileList(line.filesFrom, line.nullSeparated);
        if (!listed) return usageError("cannot read the file list " + line.filesFrom);
        // Usable entries join the files given as arguments, after them. If every entry is unusable
        // and no file was given, the run goes on with no files and the unusable count still yields
        // ExitNotConverted.
        for (ListedFile& file : *listed)
            if (file.problem.empty()) line.files.push_back(std::move(file.path));
            else unusable.push_back(std::move(file));
    }
    int unusableCount = reportUnusable(line, unusable);
    std::atomic<bool>& stop = installStopHandlers();
    // A single file is converted in this process even with -j, since there is nothing to share
    // out.
    if (line.jobs > 1 && line.files.size() > 1) return convertInParallel(line, options, stop, unusableCount);
    return convertHere(line, options, stop, unusableCount);
}

}  // namespace folivex::cli
