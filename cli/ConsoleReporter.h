// The command line's reporter: progress and messages on stderr (through
// ConsoleText, so that names holding control characters are shown, not
// obeyed), what was not converted kept for the exit status, passwords asked
// on the terminal.
#pragma once

#include "job/Reporter.h"

#include <cstdio>
#include <string>
#include <vector>

namespace folivex::cli {

struct FileProblem {
    std::string pdfPath;
    std::string reason;
};

class ConsoleReporter : public job::Reporter {
public:
    struct Settings {
        bool showProgress = true;
        bool progressOnOneLine = false;  // stderr is a terminal
        bool askPasswords = false;       // stdin is a terminal
        bool openResults = false;
    };
    ConsoleReporter(Settings settings, std::FILE* out = stderr);

    void showMessage(const std::string& text) override;
    void progress(job::ProgressBar bar, job::ProgressStep step, int position, const std::string& caption) override;
    void fileStarted(int index, int count, const std::string& pdfPath) override;
    void fileConverted(const std::string& pdfPath, const std::string& outputFolder) override;
    void fileSkipped(const std::string& pdfPath, const std::string& reason) override;
    void pageSkipped(const std::string& pdfPath, int page, const std::string& reason) override;
    std::optional<std::string> askPassword(const std::string& pdfPath) override;
    void openResult(const std::string& path, job::ResultKind kind) override;
    void runEnded(job::RunEnd how) override;

    const std::vector<FileProblem>& problems() const { return problems_; }
    const std::vector<std::string>& converted() const { return converted_; }

private:
    void printLine(const std::string& text);
    void noteProblem(const std::string& pdfPath, const std::string& reason);

    Settings settings_;
    std::FILE* out_;
    std::string currentFile_;
    std::string totalCaption_;
    bool lineOpen_ = false;  // an updating progress line is on screen
    std::vector<FileProblem> problems_;
    std::vector<std::string> converted_;
};

}  // namespace folivex::cli
