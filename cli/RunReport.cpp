#include "cli/RunReport.h"

#include "cli/ConsoleText.h"
#include "cli/ConvertCommand.h"
#include "cli/JsonText.h"
#include "platform/Utf8.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace folivex::cli {

std::string summaryLine(const FileSummary& summary) {
    std::string line = "{\"path\": " + jsonString(summary.path);
    // jsonString replaces the bytes that are not UTF-8, so two different names could look alike;
    // the hexadecimal digits tell them apart.
    if (!platform::isUtf8(summary.path)) line += ", \"path_hex\": \"" + hexBytes(summary.path) + "\"";
    line += ", \"exit_status\": " + std::to_string(summary.exitStatus);
    line += ", \"pages_written\": " + std::to_string(summary.pagesWritten);
    line += ", \"pages_skipped\": [";
    for (size_t i = 0; i < summary.pagesSkipped.size(); ++i) {
        if (i > 0) line += ", ";
        line += "{\"page\": " + std::to_string(summary.pagesSkipped[i].first) +
                ", \"reason\": " + jsonString(summary.pagesSkipped[i].second) + "}";
    }
    line += "]";
    if (!summary.problem.empty()) line += ", \"problem\": " + jsonString(summary.problem);
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.3f", summary.seconds);
    line += ", \"seconds\": " + std::string(seconds) + "}\n";
    return line;
}

bool appendReportLine(const std::string& reportPath, const std::string& line) {
    // O_APPEND places the write at the end of the file as it stands at that moment, not as it
    // stood at opening.
    int file = open(reportPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (file < 0) return false;
    ssize_t written;
    // Only a write interrupted before it wrote anything is repeated. A short one is not continued,
    // since the rest could land behind another process's line; it counts as a failure.
    do {
        written = write(file, line.data(), line.size());
    } while (written < 0 && errno == EINTR);
    bool whole = written == ssize_t(line.size());
    // close stands first so that the descriptor is released even after a failed write.
    return close(file) == 0 && whole;
}

RunReport::RunReport(job::Reporter& inner, std::string reportPath)
    : inner_(inner), reportPath_(std::move(reportPath)) {}

// Files are told apart by path. A new path closes the file before it, with a status taken from
// whether a problem was noted. The reference holds only until the next finish, which empties
// current_.
FileSummary& RunReport::current(const std::string& pdfPath) {
    if (!current_ || current_->path != pdfPath) {
        if (current_) finish(current_->problem.empty() ? ExitConverted : ExitNotConverted);
        current_ = FileSummary{};
        current_->path = pdfPath;
        started_ = std::chrono::steady_clock::now();
    }
    return *current_;
}

void RunReport::finish(int exitStatus) {
    if (!current_) return;
    current_->exitStatus = exitStatus;
    current_->seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    if (!appendReportLine(reportPath_, summaryLine(*current_))) {
        if (ok_) printLine(stderr, "folivex-convert: cannot add to the report " + reportPath_);
        ok_ = false;
    }
    reported_.push_back(current_->path);
    current_.reset();
}

void RunReport::showMessage(const std::string& text) {
    // A message shown while a file is open becomes its problem, so that file ends as not converted
    // even if fileConverted follows.
    if (current_ && current_->problem.empty()) current_->problem = text;
    inner_.showMessage(text);
}

void RunReport::progress(job::ProgressBar bar, job::ProgressStep step, int position, const std::string& caption) {
    inner_.progress(bar, step, position, caption);
}

void RunReport::fileStarted(int index, int count, const std::string& pdfPath) {
    current(pdfPath);
    inner_.fileStarted(index, count, pdfPath);
}

void RunReport::fileConverted(const std::string& pdfPath, const std::string& outputFolder) {
    inner_.fileConverted(pdfPath, outputFolder);
    FileSummary& summary = current(pdfPath);
    // One skipped page has already left a problem, so the file then counts as not converted
    // although the run finished it.
    finish(summary.problem.empty() ? ExitConverted : ExitNotConverted);
}

void RunReport::fileSkipped(const std::string& pdfPath, const std::string& reason) {
    inner_.fileSkipped(pdfPath, reason);
    FileSummary& summary = current(pdfPath);
    if (summary.problem.empty()) summary.problem = reason;
    finish(ExitNotConverted);
}

void RunReport::pageSkipped(const std::string& pdfPath, int page, const std::string& reason) {
    inner_.pageSkipped(pdfPath, page, reason);
    FileSummary& summary = current(pdfPath);
    summary.pagesSkipped.emplace_back(page, reason);
    if (summary.problem.empty()) summary.problem = reason;
}

void RunReport::pageConverted(const std::string& pdfPath, int page) {
    inner_.pageConverted(pdfPath, page);
    ++current(pdfPath).pagesWritten;
}

// Damage is passed on but leaves no trace in the summary, so it does not change the exit status.
void RunReport::pageDamaged(const std::string& pdfPath, int page, int operations) {
    inner_.pageDamaged(pdfPath, page, operations);
}

std::optional<std::string> RunReport::askPassword(const std::string& pdfPath) { return inner_.askPassword(pdfPath); }

void RunReport::openResult(const std::string& path, job::ResultKind kind) { inner_.openResult(path, kind); }

void RunReport::runEnded(job::RunEnd how) {
    // A file still open here had neither fileConverted nor fileSkipped, so it counts as not
    // converted even without a noted problem.
    if (current_) {
        if (how == job::RunEnd::Stopped && current_->problem.empty()) current_->problem = "stopped";
        finish(how == job::RunEnd::Stopped ? ExitStopped : ExitNotConverted);
    }
    inner_.runEnded(how);
}

// To be called when no file is open: it overwrites current_, and a summary still held there would
// be lost without a line. The inner reporter is not told.
void RunReport::fileNotRun(const std::string& path, const std::string& reason, int exitStatus) {
    current_ = FileSummary{};
    current_->path = path;
    current_->problem = reason;
    started_ = std::chrono::steady_clock::now();
    finish(exitStatus);
}

}  // namespace folivex::cli
