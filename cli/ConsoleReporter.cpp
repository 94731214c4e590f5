/*
 * Shows the events of a conversion on one stream and sorts the files into converted ones and ones
 * with a problem, which the caller reads after the run. A file's events come between fileStarted
 * and fileConverted or fileSkipped, and currentFile_ ties plain messages to it. lineOpen_ records
 * that a progress line without a line end is on screen, so that other output clears or ends it
 * first.
 */
#include "cli/ConsoleReporter.h"

#include "cli/ConsoleText.h"
#include "cli/Terminal.h"
#include "platform/DesktopOpen.h"

#include <algorithm>

namespace folivex::cli {

ConsoleReporter::ConsoleReporter(Settings settings, std::FILE* out) : settings_(settings), out_(out) {}

void ConsoleReporter::printLine(const std::string& text) {
    // Goes back to the first column and erases the line; otherwise the message would be tacked on
    // to the progress text.
    if (lineOpen_) std::fputs("\r\033[K", out_);
    lineOpen_ = false;
    cli::printLine(out_, "folivex-convert: " + text);
    std::fflush(out_);
}

// Keeps the first reason for a file and drops later ones. Taking the path out of converted_ means
// that a problem reported after fileConverted still counts, and no path is in both lists.
void ConsoleReporter::noteProblem(const std::string& pdfPath, const std::string& reason) {
    bool known =
        std::any_of(problems_.begin(), problems_.end(), [&](const FileProblem& p) { return p.pdfPath == pdfPath; });
    if (!known) problems_.push_back({pdfPath, reason});
    converted_.erase(std::remove(converted_.begin(), converted_.end(), pdfPath), converted_.end());
}

void ConsoleReporter::showMessage(const std::string& text) {
    printLine(text);
    // A message that comes while a file is being worked on counts as that file's problem; one
    // outside any file is just printed.
    if (!currentFile_.empty()) noteProblem(currentFile_, text);
}

void ConsoleReporter::progress(job::ProgressBar bar, job::ProgressStep step, int /*position*/,
                               const std::string& caption) {
    if (bar == job::ProgressBar::Total) {
        totalCaption_ = caption;  // shown with the page caption that follows
        return;
    }
    if (!settings_.showProgress) return;
    std::string line = step == job::ProgressStep::Page ? totalCaption_ + "  " + caption : caption;
    if (settings_.progressOnOneLine) {
        std::fputs("\r\033[K", out_);
        // No line end is written, so the next caption can replace this one.
        printText(out_, line);
        lineOpen_ = true;
    } else {
        cli::printLine(out_, line);
    }
    std::fflush(out_);
}

void ConsoleReporter::fileStarted(int /*index*/, int /*count*/, const std::string& pdfPath) { currentFile_ = pdfPath; }

void ConsoleReporter::fileConverted(const std::string& pdfPath, const std::string& /*outputFolder*/) {
    // A file that finished with a page left out or a message shown has a problem noted, and so is
    // not counted as converted.
    bool hadProblem =
        std::any_of(problems_.begin(), problems_.end(), [&](const FileProblem& p) { return p.pdfPath == pdfPath; });
    if (!hadProblem) converted_.push_back(pdfPath);
    currentFile_.clear();
}

void ConsoleReporter::fileSkipped(const std::string& pdfPath, const std::string& reason) {
    printLine(pdfPath + ": " + reason);
    noteProblem(pdfPath, reason);
    currentFile_.clear();
}

void ConsoleReporter::pageSkipped(const std::string& pdfPath, int, const std::string& reason) {
    printLine(pdfPath + ": " + reason);
    noteProblem(pdfPath, reason);
}

std::optional<std::string> ConsoleReporter::askPassword(const std::string& pdfPath) {
    // Without a terminal to ask on, no password is given and nothing is printed.
    if (!settings_.askPasswords) return std::nullopt;
    if (lineOpen_) std::fputs("\r\033[K", out_);
    lineOpen_ = false;
    return readPasswordFromTerminal("Password for " + pdfPath + ": ");
}

void ConsoleReporter::openResult(const std::string& path, job::ResultKind /*kind*/) {
    if (settings_.openResults && !platform::openWithDesktop(path)) printLine("cannot open " + path);
}

void ConsoleReporter::runEnded(job::RunEnd /*how*/) {
    // Ends the last progress line, so that whatever is printed next starts on a line of its own.
    if (lineOpen_) std::fputs("\n", out_);
    lineOpen_ = false;
    std::fflush(out_);
}

}  // namespace folivex::cli
