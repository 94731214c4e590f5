// A reporter that writes down everything a run says, for tests to check.
#pragma once

#include "job/Reporter.h"

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace folivex::test {

// One `progress()` call with its caption copied, so the record stays readable after the caller's
// string is gone.
struct ProgressCall {
    job::ProgressBar bar;
    job::ProgressStep step;
    int position;
    std::string caption;
};

// Stands in for a real reporter: each override appends to the public vectors below, in call order,
// and a test reads them afterwards. Nothing is locked, so calls must not overlap, and a test on
// another thread must wait for the run before reading.
class RecordingReporter : public job::Reporter {
public:
    void showMessage(const std::string& text) override { messages.push_back(text); }
    void progress(job::ProgressBar bar, job::ProgressStep step, int position, const std::string& caption) override {
        // Recorded before the hook runs, so a hook that looks at `progressCalls` already finds
        // this call at the end. The reference it gets lasts only until the vector next grows.
        progressCalls.push_back({bar, step, position, caption});
        if (onProgress) onProgress(progressCalls.back());
    }
    void fileConverted(const std::string& pdfPath, const std::string&) override { converted.push_back(pdfPath); }
    void fileSkipped(const std::string& pdfPath, const std::string& reason) override {
        skipped.push_back(pdfPath + ": " + reason);
    }
    void pageSkipped(const std::string& pdfPath, int page, const std::string& reason) override {
        // Page 3 of `a.pdf` is kept as `a.pdf:3`. Its reason goes to `pageReasons` at the same
        // index, so the two vectors must grow together.
        skippedPages.push_back(pdfPath + ":" + std::to_string(page));
        pageReasons.push_back(reason);
    }
    void pageDamaged(const std::string& pdfPath, int page, int operations) override {
        damagedPages.push_back(pdfPath + ":" + std::to_string(page) + ":" + std::to_string(operations));
    }
    std::optional<std::string> askPassword(const std::string& pdfPath) override {
        // The question is noted even if no password is set; the same `password` answers every
        // question, and an unset one is returned as no answer.
        passwordQuestions.push_back(pdfPath);
        return password;
    }
    void openResult(const std::string& path, job::ResultKind kind) override {
        opened.push_back(path);
        openedKinds.push_back(kind);
    }
    void runEnded(job::RunEnd how) override { ends.push_back(how); }

    // Captions of one bar, in order.
    std::vector<std::string> captionsOf(job::ProgressBar bar) const {
        std::vector<std::string> captions;
        for (const ProgressCall& call : progressCalls)
            if (call.bar == bar) captions.push_back(call.caption);
        return captions;
    }

    std::function<void(const ProgressCall&)> onProgress;
    std::optional<std::string> password;

    std::vector<std::string> messages;
    std::vector<ProgressCall> progressCalls;
    std::vector<std::string> converted;
    std::vector<std::string> skipped;
    std::vector<std::string> skippedPages;
    std::vector<std::string> pageReasons;
    std::vector<std::string> damagedPages;
    std::vector<std::string> passwordQuestions;
    std::vector<std::string> opened;
    std::vector<job::ResultKind> openedKinds;
    std::vector<job::RunEnd> ends;
};

}  // namespace folivex::test
