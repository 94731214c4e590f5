// --report: one JSON line per file, added to a file that several
// converters (-j, or many machines sharing a folder) may add to at once.
// Each line says what became of one file:
//   {"path": ..., "exit_status": 0|1|130, "pages_written": N,
//    "pages_skipped": [{"page": N, "reason": ...}], "problem": ...,
//    "seconds": S}
// and "path_hex" (the name's bytes) when the name is not UTF-8.
#pragma once

#include "job/Reporter.h"

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace folivex::cli {

struct FileSummary {
    std::string path;
    int exitStatus = 0;  // as the command's own: 0 converted, 1 not converted, 130 stopped
    int pagesWritten = 0;
    std::vector<std::pair<int, std::string>> pagesSkipped;  // page and reason
    std::string problem;  // the first reason the file was not converted; empty when it was
    double seconds = 0;
};

// The summary as one JSON line, its line end included.
std::string summaryLine(const FileSummary& summary);

// Adds `line` to the end of `reportPath` in one write, so that lines from
// several processes never mix. False when it cannot.
bool appendReportLine(const std::string& reportPath, const std::string& line);

// Passes everything a run says on to `inner` and writes a summary line for
// each file the run ends with.
class RunReport : public job::Reporter {
public:
    RunReport(job::Reporter& inner, std::string reportPath);

    void showMessage(const std::string& text) override;
    void progress(job::ProgressBar bar, job::ProgressStep step, int position, const std::string& caption) override;
    void fileStarted(int index, int count, const std::string& pdfPath) override;
    void fileConverted(const std::string& pdfPath, const std::string& outputFolder) override;
    void fileSkipped(const std::string& pdfPath, const std::string& reason) override;
    void pageSkipped(const std::string& pdfPath, int page, const std::string& reason) override;
    void pageConverted(const std::string& pdfPath, int page) override;
    void pageDamaged(const std::string& pdfPath, int page, int operations) override;
    std::optional<std::string> askPassword(const std::string& pdfPath) override;
    void openResult(const std::string& path, job::ResultKind kind) override;
    void runEnded(job::RunEnd how) override;

    // A file the run never took: one the list could not name, or one left
    // when the run stopped.
    void fileNotRun(const std::string& path, const std::string& reason, int exitStatus);
    // Files the report holds a line for, in order.
    const std::vector<std::string>& reported() const { return reported_; }
    // False once a line could not be written.
    bool ok() const { return ok_; }

private:
    FileSummary& current(const std::string& pdfPath);
    void finish(int exitStatus);

    job::Reporter& inner_;
    std::string reportPath_;
    std::optional<FileSummary> current_;
    std::chrono::steady_clock::time_point started_;
    std::vector<std::string> reported_;
    bool ok_ = true;
};

}  // namespace folivex::cli
