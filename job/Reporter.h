// Everything a conversion run says to a person goes through a Reporter. The
// desktop program shows it in its window, the command line prints it. All
// calls come from the run's threads, one at a time and each after the one
// before it, and return once handled; a message (showMessage) returns once
// it has been answered. A run that could not have a thread of its own
// (ConversionJob::start) reports its end from the thread that started it,
// perhaps while a stopped run before it is still finishing its page.
#pragma once

#include <optional>
#include <string>

namespace folivex::job {

// The two progress bars: files of the run, pages of the current file.
enum class ProgressBar { Total, Current };

// What a progress report is about.
enum class ProgressStep {
    File,      // a file of the run (the total bar)
    Page,      // a page of the current file (the current bar)
    Finished,  // the run has converted every file it was given
    Stopped,   // the run was stopped
};

// How a run ended.
enum class RunEnd {
    Finished,          // every file was taken in turn (some may have been skipped)
    Stopped,           // the stop request was seen before a file or a page
    RangeError,        // a document held fewer pages than the range asks for
    NothingToConvert,  // the run was given no file
    NotStarted,        // no thread could be had for the run; each of its files was reported skipped
};

// How a result is opened: a page in the browser, or a folder in the file browser.
enum class ResultKind { Page, Folder };

class Reporter {
public:
    virtual ~Reporter() = default;
    // A modal message with an OK button; returns once it has been answered.
    // The desktop program shows a message box and waits, the command line
    // prints the message and carries on as after OK.
    virtual void showMessage(const std::string& text) = 0;
    // position 0..100 and the caption drawn in the bar; step tells what the
    // caption describes, so that no one reads it from the caption's words.
    virtual void progress(ProgressBar bar, ProgressStep step, int position, const std::string& caption) = 0;
    // File index (from 0) of count is about to be converted.
    virtual void fileStarted(int /*index*/, int /*count*/, const std::string& /*pdfPath*/) {}
    // The file was converted into outputFolder.
    virtual void fileConverted(const std::string& /*pdfPath*/, const std::string& /*outputFolder*/) {}
    // The file was not converted; reason is fit to show to a person.
    virtual void fileSkipped(const std::string& pdfPath, const std::string& reason) = 0;
    // A page of the file could not be read, or its files could not be
    // written; the others were converted. reason is fit to show to a person.
    virtual void pageSkipped(const std::string& /*pdfPath*/, int /*page*/, const std::string& /*reason*/) {}
    // The page's files were written.
    virtual void pageConverted(const std::string& /*pdfPath*/, int /*page*/) {}
    // The page was converted, but the engine left out `operations` drawing
    // operations whose numbers were unusable (a damaged page).
    virtual void pageDamaged(const std::string& /*pdfPath*/, int /*page*/, int /*operations*/) {}
    // A document asks for a password the settings do not hold. Answer one
    // to try it as owner and as user password, or nothing to skip the file.
    virtual std::optional<std::string> askPassword(const std::string& /*pdfPath*/) { return std::nullopt; }
    // The finished run's result, when the settings ask for it to be opened.
    virtual void openResult(const std::string& path, ResultKind kind) = 0;
    // The run has ended; nothing more is reported for it.
    virtual void runEnded(RunEnd how) = 0;
};

}  // namespace folivex::job
