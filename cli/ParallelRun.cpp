#include "cli/ParallelRun.h"

#include "cli/ConsoleText.h"
#include "cli/ConvertCommand.h"
#include "cli/RunReport.h"
#include "job/ConversionJob.h"
#include "job/OutputPaths.h"
#include "job/PageRange.h"
#include "platform/UsableCpus.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <map>

namespace folivex::cli {

namespace {

// The arguments of the converter that converts `file`.
std::vector<std::string> workerArguments(const CommandLine& line, const std::string& file) {
    std::vector<std::string> args{"folivex-convert", "--worker", "--quiet"};
    if (!line.settingsFile.empty()) args.push_back("--settings=" + line.settingsFile);
    if (!line.passwordFile.empty()) args.push_back("--password-file=" + line.passwordFile);
    if (!line.outputRoot.empty()) args.push_back("--output-dir=" + line.outputRoot);
    args.push_back("--page-timeout=" + std::to_string(line.pageTimeoutSeconds));
    args.push_back("--page-memory=" + std::to_string(line.pageMemoryMegabytes));
    // Passed as a finished number, because the share depends on line.jobs, which is not among
    // these arguments.
    args.push_back("--threads=" + std::to_string(threadsPerProcess(line)));
    if (!line.reportFile.empty()) args.push_back("--report=" + line.reportFile);
    args.insert(args.end(), line.overrideArguments.begin(), line.overrideArguments.end());
    // Ends the options, so that a file named "-x.pdf" is not taken for one.
    args.push_back("--");
    args.push_back(file);
    return args;
}

pid_t startWorker(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    // The pointers borrow from `args`, and the array is complete before fork, so the child has
    // nothing to allocate before execv.
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = fork();
    if (pid != 0) return pid;
    // A group of its own: Ctrl+C on the terminal reaches only this process,
    // which passes the stop on once (a second SIGINT would end a worker at once).
    setpgid(0, 0);
    int devNull = open("/dev/null", O_RDONLY);  // workers ask no passwords
    if (devNull >= 0) dup2(devNull, STDIN_FILENO);
    // Starts this very program, whatever PATH or the first argument say. execv returns only when
    // it fails.
    execv("/proc/self/exe", argv.data());
    std::fprintf(stderr, "folivex-convert: cannot start a converter: %s\n", std::strerror(errno));
    // _exit leaves out the exit handlers and the flushing of stdio buffers that the child copied
    // from its parent, which would otherwise happen twice.
    _exit(ExitNotConverted);
}

// The report's line for a file whose converter could not write one.
void reportFile(const CommandLine& line, const std::string& file, int exitStatus, const std::string& problem) {
    if (!line.reportFile.empty()) appendReportLine(line.reportFile, summaryLine({file, exitStatus, 0, {}, problem, 0}));
}

void printFileDone(int done, int count) {
    // `done` already includes the file that just ended, so the first one passes 0.
    std::fprintf(stderr, "%s\n", job::totalBarCaption(done - 1, count).c_str());
    std::fflush(stderr);
}

}  // namespace

int threadsPerProcess(const CommandLine& line) {
    if (line.threads > 0) return line.threads;
    return std::max(1, platform::usableCpus() / std::max(1, line.jobs));
}

ParallelOutcome runInParallel(const CommandLine& line, bool showProgress, std::atomic<bool>& stopRequested) {
    const int count = int(line.files.size());
    std::map<pid_t, int> running;  // process -> file index
    std::vector<int> exitOf(count, -1);
    int next = 0, done = 0;
    bool forwarded = false;
    ParallelOutcome outcome;

    while (next < count || !running.empty()) {
        // Two files with one output folder (a.pdf, a.PDF) go one after the other, as in one process.
        auto folderBusy = [&](int index) {
            std::string folder = job::outputFolderFor(line.files[index], line.outputRoot);
            for (const auto& [pid, other] : running)
                if (job::outputFolderFor(line.files[other], line.outputRoot) == folder) return true;
            return false;
        };
        while (!stopRequested.load() && next < count && int(running.size()) < line.jobs && !folderBusy(next)) {
            pid_t pid = startWorker(workerArguments(line, line.files[next]));
            if (pid < 0) {
                printLine(stderr, formatText("folivex-convert: %s: cannot start a converter: %s",
                                             line.files[next].c_str(), std::strerror(errno)));
                reportFile(line, line.files[next], ExitNotConverted, "the converter could not be started");
                exitOf[next++] = ExitNotConverted;
                continue;
            }
            running[pid] = next++;
        }
        if (stopRequested.load()) {
            if (!forwarded)
                for (const auto& [pid, index] : running) kill(pid, SIGINT);  // each finishes its page
            forwarded = true;
            next = count;
        }
        if (running.empty()) break;
        int status = 0;
        pid_t pid = waitpid(-1, &status, 0);
        if (pid < 0) {
            if (errno == EINTR) continue;
            break;
        }
        auto found = running.find(pid);
        if (found == running.end()) continue;
        int index = found->second;
        running.erase(found);
        if (WIFEXITED(status)) {
            exitOf[index] = WEXITSTATUS(status);
        } else {
            exitOf[index] = ExitNotConverted;
            printLine(stderr, formatText("folivex-convert: %s: the converter ended by signal %d",
                                         line.files[index].c_str(), WTERMSIG(status)));
            reportFile(line, line.files[index], ExitNotConverted,
                       "the converter ended by signal " + std::to_string(WTERMSIG(status)));
        }
        ++done;
        if (showProgress && !stopRequested.load()) printFileDone(done, count);
    }

    for (int i = 0; i < count; ++i) {
        if (exitOf[i] == ExitConverted) outcome.converted.push_back(line.files[i]);
        else if (exitOf[i] == ExitStopped || exitOf[i] == -1) outcome.stopped = true;
        else ++outcome.failed;
        if (exitOf[i] == -1) reportFile(line, line.files[i], ExitStopped, "not converted: the run was stopped");
    }
    return outcome;
}

}  // namespace folivex::cli
