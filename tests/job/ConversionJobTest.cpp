/*
 * Runs whole conversions of small generated PDFs inside a scratch folder and checks them from
 * three sides: the files left on disk, the calls the reporter recorded and the way the run ended.
 * A test sets `options`, builds its PDFs and calls convert(), which makes a new one-thread job
 * that reads those options through a callback. Tests of stopping, of the page gate or of several
 * runs on one job build the job themselves. The reporter outlives each run, so its records add up
 * over the runs of a test unless it is reset. Tests that run a worker thread use promises, latches
 * or atomics to fix the moment at which the test acts.
 */
#include "job/ConversionJob.h"
#include "job/OutputFolderLock.h"
#include "job/RecordingReporter.h"
#include "platform/AppFolders.h"
#include "platform/ProcessState.h"
#include "platform/ThreadStart.h"
#include "support/JobTestFixture.h"
#include "support/PdfBuilder.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <future>
#include <latch>
#include <map>
#include <memory>
#include <set>
#include <thread>
#include <sys/stat.h>

using namespace folivex;
using job::ProgressBar;
using job::ProgressStep;
using job::RunEnd;
namespace fs = std::filesystem;

namespace {

// The environment variable wins over the macro of the same name, which is fixed at build time. A
// variable that is set but empty counts as not set, so it can't turn the path into "/name" at the
// root of the disk.
std::string corpusFile(const std::string& name) {
    const char* dir = std::getenv("FOLIVEX_CORPUS_DIR");
    return std::string(dir && *dir ? dir : FOLIVEX_CORPUS_DIR) + "/" + name;
}

// The search goes on one character after each hit, so overlapping hits count: "aa" is found twice
// in "aaa". An empty `part` would be found at every position, so callers pass real text.
int countOf(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// What the tests share: a folder for the PDFs and their output, the options the next run will
// read, the recording reporter and the stop flag. Jobs hold references to these members, so a job
// must not outlive its test.
class ConversionJobTest : public test::JobTestFixture {
protected:
    // A PDF of `pages` pages, each saying which page it is.
    std::string makePdf(const std::string& name, int pages, const folivex::testing::PageSetup& setup = {}) {
        folivex::testing::PdfBuilder pdf;
        // With `pages` at 0 the loop adds nothing and the result is a PDF without pages, which one
        // of the tests needs.
        for (int page = 1; page <= pages; ++page)
            pdf.addPage("BT /F1 24 Tf 72 700 Td (Page " + std::to_string(page) + ") Tj ET 72 72 m 300 300 l S", setup);
        // The same name gives the same path, so a second call replaces the PDF. Tests use this to
        // convert a document again after it has become shorter.
        std::string path = folder.file(name);
        pdf.write(path);
        return path;
    }
    // `name` is the PDF's name without its extension. The slash at the end lets tests append file
    // names directly, and it is also part of the folder path the job reports, so the two compare
    // equal.
    std::string outputOf(const std::string& name) { return folder.file(name) + "/"; }
    bool exists(const std::string& path) { return fs::exists(path); }

    // Runs on the calling thread and returns when the run is over, so the files and the reporter
    // can be checked at once. Each call makes a new job: only the output folder and the reporter
    // carry anything from one call to the next.
    RunEnd convert(const std::vector<std::string>& files) {
        job::ConversionJob job([this] { return options; }, reporter);
        job.setThreads(1);  // where a stop lands is exact with one thread
        return job.run(files, stop);
    }

    test::ScratchFolder folder;
    job::ConvertOptions options;
    test::RecordingReporter reporter;
    // Nothing sets this back to false, so a test that sets it can't use it for another full run
    // afterwards.
    std::atomic<bool> stop{false};
};

// Even a run without files reports its end, exactly once, so a caller waiting for that report
// isn't left hanging.
TEST_F(ConversionJobTest, NoFilesEndsAtOnceAndWritesNothing) {
    EXPECT_EQ(convert({}), RunEnd::NothingToConvert);
    EXPECT_TRUE(reporter.progressCalls.empty());
    EXPECT_TRUE(reporter.opened.empty());
    EXPECT_EQ(reporter.ends, std::vector<RunEnd>{RunEnd::NothingToConvert});
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

// Output files are numbered from 1 whatever range is chosen: source pages 3, 4 and 5 become
// pg_0001, pg_0002 and pg_0003, and so there is no pg_0004.
TEST_F(ConversionJobTest, SelectedPagesThreeToFiveOfTen) {
    std::string pdf = makePdf("ten.pdf", 10);
    options.pageRange = job::PageSelection::SelectedPages;
    options.startPage = 3;
    options.endPage = 5;
    EXPECT_EQ(convert({pdf}), RunEnd::Finished);

    std::string out = outputOf("ten");
    for (const char* name : {"index.htm", "pg_index.htm", "pg_nav.htm", "pg_bmark.htm", "pg_0001.htm", "pg_0002.htm",
                             "pg_0003.htm", "pg_0001.png", "pg_0003.png"})
        EXPECT_TRUE(exists(out + name)) << name;
    EXPECT_FALSE(exists(out + "pg_0004.htm"));
    EXPECT_TRUE(exists(out + "images/pg_next.gif"));  // the navigation pictures
    // The caption joins the page's number in the source with the count of selected pages, which
    // gives "Page 4 of 3". The percentage counts the pages done and is rounded down: 1 of 3 is 33,
    // 2 of 3 is 66, 3 of 3 is 100.
    EXPECT_EQ(
        reporter.captionsOf(ProgressBar::Current),
        (std::vector<std::string>{"Page 3 of 3, 33%", "Page 4 of 3, 66%", "Page 5 of 3, 100%", "Convert finished."}));
    EXPECT_EQ(reporter.progressCalls[1].position, 33);
    // Both bars end with the same caption, so the end is tested first. For the other calls the bar
    // alone decides the step: a page on the current bar, a file on the total bar.
    for (const test::ProgressCall& call : reporter.progressCalls) {
        bool end = call.caption == "Convert finished.";
        EXPECT_EQ(call.step, end                                ? ProgressStep::Finished
                             : call.bar == ProgressBar::Current ? ProgressStep::Page
                                                                : ProgressStep::File)
            << call.caption;
    }
    EXPECT_EQ(reporter.opened, std::vector<std::string>{out + "index.htm"});
    EXPECT_EQ(reporter.ends, std::vector<RunEnd>{RunEnd::Finished});
}

// The range 0 to 2 must count as two pages, not three. That shows in the first caption, where one
// page of two is 50%, and in the missing third page file.
TEST_F(ConversionJobTest, StartPageZeroCountsAsOne) {
    std::string pdf = makePdf("four.pdf", 4);
    options.pageRange = job::PageSelection::SelectedPages;
    options.startPage = 0;
    options.endPage = 2;
    convert({pdf});
    EXPECT_EQ(reporter.captionsOf(ProgressBar::Current).front(), "Page 1 of 2, 50%");
    EXPECT_TRUE(exists(outputOf("four") + "pg_0002.htm"));
    EXPECT_FALSE(exists(outputOf("four") + "pg_0003.htm"));
}

// Neither page 5 nor page 1000 is in the three-page document. Unlike a file that can't be opened,
// this ends the whole run: long.pdf does have a page 5, yet it doesn't even get its folder.
TEST_F(ConversionJobTest, RangeBeyondTheDocumentEndsTheRunWithTheMessage) {
    std::string shortPdf = makePdf("short.pdf", 3);
    std::string longPdf = makePdf("long.pdf", 10);
    options.pageRange = job::PageSelection::SelectedPages;
    options.startPage = 5;
    options.endPage = 1000;
    EXPECT_EQ(convert({shortPdf, longPdf}), RunEnd::RangeError);

    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0], "The '" + shortPdf +
                                        "' file only contain 3 pages, please correct the page range in the "
                                        "setting dialog and try again.");
    EXPECT_FALSE(exists(outputOf("long")));
    EXPECT_TRUE(reporter.opened.empty());
    // The file with the bad range and the one never reached both count as skipped, so the caller
    // can account for each file it passed.
    EXPECT_EQ(reporter.skipped.size(), 2u);
    EXPECT_EQ(reporter.ends, std::vector<RunEnd>{RunEnd::RangeError});
}

// An empty document is a fault of that one file, so it is recorded as skipped with a reason,
// without a message to the user, and the next file still converts.
TEST_F(ConversionJobTest, ADocumentWithoutPagesIsSkippedAndTheRunGoesOn) {
    std::string empty = makePdf("empty.pdf", 0);
    std::string good = makePdf("good.pdf", 1);
    EXPECT_EQ(convert({empty, good}), RunEnd::Finished);
    EXPECT_TRUE(reporter.messages.empty());
    EXPECT_EQ(reporter.skipped, std::vector<std::string>{empty + ": holds no pages: the PDF is damaged or empty"});
    EXPECT_FALSE(exists(outputOf("empty")));
    EXPECT_EQ(reporter.converted, std::vector<std::string>{good});
}

// The stops at each count of page threads. The page start gate holds the
// pages after the one a test stops at, so that the stop finds no later page
// under way, however far the threads would have run ahead.
class ConversionJobStopTest : public ConversionJobTest, public ::testing::WithParamInterface<int> {
protected:
    // A job on the test's options and reporter, its pages after `last` held
    // until the run is stopped.
    std::unique_ptr<job::ConversionJob> jobHoldingPagesAfter(int last) {
        // The options callback captures the fixture, so options a test changes after this call but
        // before the run still take effect.
        auto job = std::make_unique<job::ConversionJob>([this] { return options; }, reporter);
        job->setThreads(GetParam());
        // The gate never opens for a later page, so a run with more than `last` pages goes on
        // waiting until the test stops it. A test that forgets to stop such a run hangs.
        job->setPageStartGate([last](int page) { return page <= last; });
        return job;
    }
};

// One thread, the smallest number that runs pages side by side, and more threads than the longest
// document here has pages, which is 30. Expected results must be the same for all three.
INSTANTIATE_TEST_SUITE_P(PageThreads, ConversionJobStopTest, ::testing::Values(1, 2, 32));

// The stop comes from inside the progress call for page 7, whose caption says 35% because 7 of 20
// are done. The gate must let page 7 through: were it set to 6, that caption would never come and
// the run would never end.
TEST_P(ConversionJobStopTest, StopDuringPageSevenFinishesThatPageOnly) {
    std::string twenty = makePdf("twenty.pdf", 20);
    std::string later = makePdf("later.pdf", 2);
    reporter.onProgress = [&](const test::ProgressCall& call) {
        if (call.caption == "Page 7 of 20, 35%") stop = true;
    };
    EXPECT_EQ(jobHoldingPagesAfter(7)->run({twenty, later}, stop), RunEnd::Stopped);

    EXPECT_TRUE(exists(outputOf("twenty") + "pg_0007.htm"));
    EXPECT_FALSE(exists(outputOf("twenty") + "pg_0008.htm"));
    EXPECT_FALSE(exists(outputOf("later")));
    // Taking the last two entries needs at least two, hence the assertion that leaves the test
    // early. The stop is shown on the current bar first and on the total bar last.
    ASSERT_GE(reporter.progressCalls.size(), 2u);
    auto last = reporter.progressCalls.end() - 2;
    EXPECT_EQ(last[0].bar, ProgressBar::Current);
    EXPECT_EQ(last[0].caption, "Convert stopped.");
    EXPECT_EQ(last[0].step, ProgressStep::Stopped);
    EXPECT_EQ(last[1].bar, ProgressBar::Total);
    EXPECT_EQ(last[1].step, ProgressStep::Stopped);
    EXPECT_EQ(last[1].caption, "Convert stopped.");
    EXPECT_TRUE(reporter.opened.empty());
    EXPECT_EQ(reporter.ends, std::vector<RunEnd>{RunEnd::Stopped});
}

// With several files the result to open is the folder of the first one, not its index.htm, and the
// kind reported with it says so.
TEST_F(ConversionJobTest, ThreeFilesMoveTheTotalBarAndShowTheFirstFolder) {
    std::vector<std::string> files = {makePdf("a.pdf", 2), makePdf("b.pdf", 1), makePdf("c.pdf", 1)};
    EXPECT_EQ(convert(files), RunEnd::Finished);

    std::vector<std::string> captions = reporter.captionsOf(ProgressBar::Total);
    // The total bar may get the same caption several times in a row. std::unique drops
    // neighbouring repeats only, so a caption that came back after a later one would still fail
    // the comparison.
    captions.erase(std::unique(captions.begin(), captions.end()), captions.end());
    EXPECT_EQ(captions, (std::vector<std::string>{"File 1 of 3, 33%", "File 2 of 3, 66%", "File 3 of 3, 100%",
                                                  "Convert finished."}));
    EXPECT_EQ(reporter.opened, std::vector<std::string>{outputOf("a")});
    EXPECT_EQ(reporter.openedKinds, std::vector<job::ResultKind>{job::ResultKind::Folder});
    EXPECT_EQ(reporter.converted, files);
}

// Switching a folder from page files to one document must clear the page files and frame pages of
// the earlier run, but keep the page images, which the single document still shows.
TEST_F(ConversionJobTest, SingleDocumentHoldsEveryPageAndNoPageFiles) {
    std::string pdf = makePdf("single.pdf", 3);
    convert({pdf});  // page files and frames, from an earlier run
    std::string out = outputOf("single");
    ASSERT_TRUE(exists(out + "pg_0003.htm"));
    // Written after the first run, so that run can't have listed it as its own output. Its name
    // fits the page file pattern, which shows that a name alone is not enough to get a file
    // deleted.
    test::writeText(out + "pg_0042.htm", "the user's own, in our naming");
    options.page.frameStructure = job::FrameStructure::NoFrames;
    options.page.outputMode = job::OutputMode::SingleDocument;
    EXPECT_EQ(convert({pdf}), RunEnd::Finished);

    // Each page brings its own <html> element into the single document, so three pages give three.
    EXPECT_EQ(countOf(test::readText(out + "index.htm"), "<html>"), 3);
    for (const auto& entry : fs::directory_iterator(out)) {
        std::string name = entry.path().filename().string();
        EXPECT_FALSE(name.starts_with("pg_") && name.ends_with(".htm") && name != "pg_0042.htm") << name;
    }
    EXPECT_EQ(test::readText(out + "pg_0042.htm"), "the user's own, in our naming");
    EXPECT_TRUE(exists(out + "pg_0003.png"));
    EXPECT_EQ(reporter.opened.back(), out + "index.htm");
}

// In a single document the pages are placed below each other by a `top` offset. That offset has to
// start again at 0 for each document, or the second one would begin below where the first ended.
TEST_F(ConversionJobTest, TwoSingleDocumentsBothStartAtTheTop) {
    std::vector<std::string> files = {makePdf("one.pdf", 2), makePdf("two.pdf", 2)};
    options.page.frameStructure = job::FrameStructure::NoFrames;
    options.page.outputMode = job::OutputMode::SingleDocument;
    convert(files);
    for (const char* name : {"one", "two"}) {
        std::string index = test::readText(outputOf(name) + "index.htm");
        size_t firstImage = index.find("<img");
        ASSERT_NE(firstImage, std::string::npos) << name;
        // Searching backwards from the first image finds the <div> nearest before it, so only the
        // style around that image is looked at and not the one of a later page.
        size_t divStart = index.rfind("<div", firstImage);
        EXPECT_NE(index.substr(divStart, firstImage - divStart).find("top:0px;"), std::string::npos) << name;
    }
}

// The outline root and its item refer to each other. The root is therefore added empty to get its
// number, the item is built with that number, and the root is then filled with the item's.
TEST_F(ConversionJobTest, TheBookmarkTreeComesFromTheOutline) {
    folivex::testing::PdfBuilder pdf;
    int page = pdf.addPage("BT /F1 24 Tf 72 700 Td (Outlined) Tj ET");
    using folivex::testing::PdfBuilder;
    int outlines = pdf.addObject("");  // filled below, once the item's number is known
    int item = pdf.addObject("<< /Title (Chapter One) /Parent " + PdfBuilder::ref(outlines) + " /Dest [" +
                             PdfBuilder::ref(page) + " /XYZ 0 792 0] >>");
    pdf.setObject(outlines, "<< /Type /Outlines /First " + PdfBuilder::ref(item) + " /Last " + PdfBuilder::ref(item) +
                                " /Count 1 >>");
    pdf.addCatalogEntries("/Outlines " + PdfBuilder::ref(outlines));
    pdf.write(folder.file("outlined.pdf"));

    EXPECT_EQ(convert({folder.file("outlined.pdf")}), RunEnd::Finished);
    EXPECT_NE(test::readText(outputOf("outlined") + "pg_bmark.htm").find("Chapter One"), std::string::npos);
    EXPECT_FALSE(exists(platform::ProcessState::tempFolder() + "outlines.txt"));  // no file on the way
}

// A title holding the outline line format's separator, a NUL and a line
// break reaches the tree whole, with its page, HTML-escaped as ever.
TEST_F(ConversionJobTest, OutlineTitlesReachTheTreeWhole) {
    folivex::testing::PdfBuilder pdf;
    // The blank page in front makes the title lead to page 2, so a link that fell back to the
    // first page would be noticed.
    pdf.addPage("");
    int page = pdf.addPage("");
    using folivex::testing::PdfBuilder;
    int outlines = pdf.addObject("");
    // The doubled backslashes leave PDF escapes in the string: \000 is a NUL and \n a line break.
    // In the tree the break becomes a space and the NUL is gone, while <, > and the quotes turn
    // into entities and the & stays as it is.
    int item = pdf.addObject("<< /Title (Tom <>,9 & \"Jerry\"\\000 go\\non) /Parent " + PdfBuilder::ref(outlines) +
                             " /Dest [" + PdfBuilder::ref(page) + " /Fit] >>");
    pdf.setObject(outlines, "<< /First " + PdfBuilder::ref(item) + " /Last " + PdfBuilder::ref(item) + " /Count 1 >>");
    pdf.addCatalogEntries("/Outlines " + PdfBuilder::ref(outlines));
    pdf.write(folder.file("titled.pdf"));

    EXPECT_EQ(convert({folder.file("titled.pdf")}), RunEnd::Finished);
    std::string tree = test::readText(outputOf("titled") + "pg_bmark.htm");
    EXPECT_NE(tree.find("\ninsDoc(root0, gLnk(2,\"Tom &lt;&gt;,9 & &quot;Jerry&quot; go on\", \"2\"))\n"),
              std::string::npos)
        << tree.substr(tree.find("<script>\nroot0"));
}

// Without frames the run opens the first page itself, although page files without frames also come
// with an index.htm.
TEST_F(ConversionJobTest, PagesWithoutFramesOpenTheFirstPage) {
    std::string pdf = makePdf("pages.pdf", 2);
    options.page.frameStructure = job::FrameStructure::NoFrames;
    options.page.outputMode = job::OutputMode::DocumentsByPages;
    convert({pdf});
    EXPECT_TRUE(exists(outputOf("pages") + "pg_0002.htm"));
    EXPECT_EQ(reporter.opened, std::vector<std::string>{outputOf("pages") + "pg_0001.htm"});
}

TEST_F(ConversionJobTest, OpenResultNoLeavesTheResultClosed) {
    options.openResult = false;
    EXPECT_EQ(convert({makePdf("quiet.pdf", 1)}), RunEnd::Finished);
    EXPECT_TRUE(reporter.opened.empty());
}

// The output folder of report.pdf would be named "report", and a file has that name. The problem
// is found once for the whole document, so its five pages don't each raise an error, and the file
// in the way keeps its text.
TEST_F(ConversionJobTest, ReportPdfBesideAFileNamedReportIsSkippedWithItsReason) {
    std::string pdf = makePdf("report.pdf", 5);
    test::writeText(folder.file("report"), "a file, not a folder");
    std::string good = makePdf("good.pdf", 1);
    EXPECT_EQ(convert({pdf, good}), RunEnd::Finished);

    ASSERT_EQ(reporter.skipped.size(), 1u);
    EXPECT_NE(reporter.skipped[0].find(pdf + ": the output folder"), std::string::npos) << reporter.skipped[0];
    EXPECT_NE(reporter.skipped[0].find("in the way"), std::string::npos);
    EXPECT_TRUE(reporter.messages.empty());  // no create-file error for every page
    EXPECT_EQ(test::readText(folder.file("report")), "a file, not a folder");
    EXPECT_EQ(reporter.converted, std::vector<std::string>{good});
    // Two files were given, so a folder is opened even though only one of them converted. The
    // skipped file is passed over when the first result is chosen.
    EXPECT_EQ(reporter.opened, std::vector<std::string>{outputOf("good")});
}

// Three ways in which a file can't be opened, each with its own reason. The reasons are recorded
// in the order the files were given, which the indexes below rely on.
TEST_F(ConversionJobTest, FilesThatCannotBeOpenedAreSkippedWithReasonsAndTheOthersConvert) {
    std::string missing = folder.file("missing.pdf");
    std::string directory = folder.file("directory.pdf");
    fs::create_directory(directory);
    std::string notPdf = folder.file("notpdf.pdf");
    test::writeText(notPdf, "hello, I am not a PDF\n");
    std::string good = makePdf("good.pdf", 1);
    EXPECT_EQ(convert({missing, directory, notPdf, good}), RunEnd::Finished);

    ASSERT_EQ(reporter.skipped.size(), 3u);
    EXPECT_EQ(reporter.skipped[0], missing + ": cannot be read: No such file or directory");
    EXPECT_EQ(reporter.skipped[1], directory + ": is a folder, not a PDF file");
    EXPECT_EQ(reporter.skipped[2], notPdf + ": is not a PDF file or is damaged beyond repair");
    EXPECT_FALSE(exists(outputOf("notpdf")));  // no empty folder left behind
    EXPECT_EQ(reporter.converted, std::vector<std::string>{good});
    EXPECT_TRUE(exists(outputOf("good") + "pg_0001.htm"));
}

TEST_F(ConversionJobTest, LinksAreWrittenOnlyWhenAsked) {
    folivex::testing::PageSetup setup;
    setup.annotations = {"<< /Type /Annot /Subtype /Link /Rect [72 600 300 640] /Border [0 0 0] "
                         "/A << /S /URI /URI (http://example.com/a?b=1&c=2) >> >>"};
    std::string pdf = makePdf("linked.pdf", 1, setup);
    // Both rounds write to the same folder, first without links and then with them, so the second
    // must replace the page of the first. The & of the address has to arrive as &amp; inside the
    // attribute.
    for (int hyperlinks : {0, 1}) {
        options.writeLinks = hyperlinks == 1;
        convert({pdf});
        std::string page = test::readText(outputOf("linked") + "pg_0001.htm");
        EXPECT_EQ(page.find("<a href=\"http://example.com/a?b=1&amp;c=2\" target=\"_top\"") != std::string::npos,
                  hyperlinks == 1)
            << "hyperlinks " << hyperlinks;
    }
}

TEST_F(ConversionJobTest, AnEncryptedFileAsksForItsPassword) {
    std::string source = corpusFile("rc4-40.pdf");
    if (!exists(source)) GTEST_SKIP() << "no corpus";
    std::string pdf = folder.file("locked.pdf");
    // Works on a copy because the output folder is made beside the PDF, and the corpus folder must
    // stay as it is.
    fs::copy_file(source, pdf);

    convert({pdf});
    ASSERT_EQ(reporter.skipped.size(), 1u);
    EXPECT_EQ(reporter.skipped[0], pdf + ": is encrypted and the password is missing or wrong");
    EXPECT_EQ(reporter.passwordQuestions.size(), 1u);

    // Clears the records of the first run so that the checks below see the second alone. The
    // password must be set after this, since the assignment would wipe it too.
    reporter = {};
    reporter.password = "baz";
    convert({pdf});
    EXPECT_TRUE(reporter.skipped.empty());
    EXPECT_EQ(reporter.converted, std::vector<std::string>{pdf});
}

// Stopped once its first page is shown, the long run is still finishing
// that page, or waiting at the gate, when the second starts.
TEST_P(ConversionJobStopTest, ASecondRunStartedAfterStopWaitsForTheFirst) {
    std::string longPdf = makePdf("long.pdf", 30);
    std::string shortPdf = makePdf("short.pdf", 1);
    std::unique_ptr<job::ConversionJob> job = jobHoldingPagesAfter(1);
    // A promise can be set only once and throws the second time. That holds here because the
    // caption for page 1 of 30 comes a single time and short.pdf has another page count.
    std::promise<void> firstPageShown;
    reporter.onProgress = [&](const test::ProgressCall& call) {
        if (call.caption.starts_with("Page 1 of 30")) firstPageShown.set_value();
    };
    job->start({longPdf});
    firstPageShown.get_future().wait();
    job->stop();
    // From stop() on, the job says it isn't converting, even while the worker is still finishing
    // its page. So this value does not mean that the thread is idle.
    EXPECT_FALSE(job->converting());
    // The gate stays on the job for this run too and lets only page 1 through, which is why the
    // second PDF has a single page. The order of the ends recorded shows that the first run was
    // over before this one finished.
    job->start({shortPdf});
    job->wait();
    EXPECT_FALSE(job->converting());
    EXPECT_EQ(reporter.ends, (std::vector<RunEnd>{RunEnd::Stopped, RunEnd::Finished}));
    EXPECT_TRUE(exists(outputOf("long") + "pg_0001.htm"));
    EXPECT_FALSE(exists(outputOf("long") + "pg_0002.htm"));
    EXPECT_TRUE(exists(outputOf("short") + "pg_0001.htm"));
}

// Without a thread for its worker a run ends at once, each file reported as
// not converted; a stopped run still finishing its page is kept, and
// waited for.
TEST_F(ConversionJobTest, ARunWithNoThreadToBeHadEndsAtOnceSayingWhy) {
    std::string longPdf = makePdf("long.pdf", 30);
    std::string a = makePdf("a.pdf", 1), b = makePdf("b.pdf", 1);
    // `held` tells the test that the worker has reached page 2, and `released` keeps the worker
    // there. They are declared before the job so that they are destroyed after it and a late
    // callback never touches a dead latch.
    std::latch held(1), released(1);
    reporter.onProgress = [&](const test::ProgressCall& call) {
        if (call.caption.rfind("Page 2 of", 0) != 0) return;
        held.count_down();
        released.wait();
    };
    job::ConversionJob job([this] { return options; }, reporter);
    job.setThreads(1);
    // The worker goes on while page 2 is shown: page 3 waits for the stop.
    job.setPageStartGate([](int page) { return page <= 2; });
    job.start({longPdf});
    held.wait();
    job.stop();
    {
        // Threads are refused only while this object lives. The block ends before the last run of
        // the test, which needs a real thread again.
        platform::RefusedThreads refused;
        job.start({a, b});
    }
    EXPECT_FALSE(job.converting());
    const std::string why = ": not converted: no thread could be started for the run";
    EXPECT_EQ(reporter.skipped, (std::vector<std::string>{a + why, b + why}));
    // The refused run has already reported its end here, while the first can't have done so: its
    // worker is blocked in the progress call. That is why NotStarted comes before Stopped further
    // down.
    EXPECT_EQ(reporter.ends, std::vector<RunEnd>{RunEnd::NotStarted});
    released.count_down();
    job.wait();
    EXPECT_EQ(reporter.ends, (std::vector<RunEnd>{RunEnd::NotStarted, RunEnd::Stopped}));
    EXPECT_FALSE(exists(outputOf("a")));

    // A refused start leaves nothing behind in the job: the same object runs the same file once
    // threads can be had.
    job.start({a});
    job.wait();
    EXPECT_EQ(reporter.ends.back(), RunEnd::Finished);
    EXPECT_TRUE(exists(outputOf("a") + "pg_0001.htm"));
}

// A page the gate holds is not stopped: it starts once the gate lets it.
TEST_P(ConversionJobStopTest, APageHeldAtTheGateStartsOnceItOpens) {
    std::string pdf = makePdf("four.pdf", 4);
    std::atomic<int> lastAllowed{2};
    std::atomic<bool> held{false};
    job::ConversionJob job([this] { return options; }, reporter);
    job.setThreads(GetParam());
    // The gate is called while the test thread changes and reads the same values, so both are
    // atomic. Raising `lastAllowed` sends no signal, so the job has to ask again about a page it
    // holds.
    job.setPageStartGate([&](int page) {
        bool lets = page <= lastAllowed.load();
        if (!lets) held = true;
        return lets;
    });
    job.start({pdf});
    while (!held.load() && job.converting()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The wait above also ends when the run finishes without having been held. This assertion
    // tells the two cases apart before the checks that need a waiting run.
    ASSERT_TRUE(held.load()) << "the run never waited at the gate";
    EXPECT_TRUE(job.converting());
    EXPECT_FALSE(exists(outputOf("four") + "pg_0003.htm"));
    lastAllowed = 4;
    job.wait();
    EXPECT_EQ(reporter.ends, std::vector<RunEnd>{RunEnd::Finished});
    EXPECT_TRUE(exists(outputOf("four") + "pg_0004.htm"));
}

// The job asks its caller for the options once at the start of every run and
// works on its own copy: what the caller changes later reaches only the next run.
TEST_F(ConversionJobTest, EachRunAsksForTheOptionsOnceAndKeepsItsCopy) {
    std::vector<std::string> files = {makePdf("first.pdf", 3), makePdf("second.pdf", 3)};
    std::string third = makePdf("third.pdf", 3);
    int asked = 0;
    job::ConversionJob job(
        [&] {
            ++asked;
            job::ConvertOptions shown = options;  // what the editor shows, as the window would read it
            shown.pageRange = job::PageSelection::SelectedPages;
            // Start and end at 2 select a single page of three, which gives the caption "Page 2 of
            // 1, 100%" further down.
            shown.startPage = shown.endPage = 2;
            return shown;
        },
        reporter);
    reporter.onProgress = [&](const test::ProgressCall&) {
        // Changes the member the callback reads, starting with the first progress call. second.pdf
        // is converted after that and must still get its frameset, which proves that the run uses
        // its copy.
        options.page.frameStructure = job::FrameStructure::NoFrames;  // edited while the run goes on
    };
    EXPECT_EQ(job.run(files, stop), RunEnd::Finished);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(reporter.captionsOf(ProgressBar::Current).front(), "Page 2 of 1, 100%");
    EXPECT_NE(test::readText(outputOf("second") + "index.htm").find("<frameset"), std::string::npos);

    // No more edits from here on, so the options are settled before the next run asks for them.
    reporter.onProgress = nullptr;
    job.start({third});  // the next run takes the edit
    job.wait();
    EXPECT_EQ(asked, 2);
    std::string index = test::readText(outputOf("third") + "index.htm");
    EXPECT_EQ(index.find("<frameset"), std::string::npos);
    EXPECT_EQ(countOf(index, "<html>"), 1);
}

}  // namespace

// A page whose files cannot be written is reported as not converted, never
// as done: the page file's failure with its message, the image's with its
// reason; the other pages are converted.
TEST_F(ConversionJobTest, PagesWhoseFilesFailAreReportedAsSuch) {
    std::string pdf = makePdf("blocked.pdf", 3);
    // A folder with the file's name makes writing fail for any user. Taking away write permission
    // would not stop a test run as root. It also creates the output folder before the run, which
    // must accept a folder that exists.
    fs::create_directories(outputOf("blocked") + "pg_0001.htm");  // in the way of the page file
    fs::create_directories(outputOf("blocked") + "pg_0002.png");  // in the way of the image
    EXPECT_EQ(convert({pdf}), RunEnd::Finished);

    EXPECT_EQ(reporter.messages,
              std::vector<std::string>{"Create file error [" + outputOf("blocked") + "pg_0001.htm]! Is a directory"});
    // Both pages count as not converted, but only the failed page file raises a message. The
    // failed image is told through its reason alone, and the page file of page 2 is still written.
    EXPECT_EQ(reporter.skippedPages, (std::vector<std::string>{pdf + ":1", pdf + ":2"}));
    ASSERT_EQ(reporter.pageReasons.size(), 2u);
    EXPECT_EQ(reporter.pageReasons[0], "page 1 was not written");
    EXPECT_NE(reporter.pageReasons[1].find("pg_0002.png"), std::string::npos) << reporter.pageReasons[1];
    EXPECT_TRUE(fs::is_regular_file(outputOf("blocked") + "pg_0002.htm"));
    EXPECT_TRUE(fs::is_regular_file(outputOf("blocked") + "pg_0003.png"));
}

// Served by a web server running as another user: every file and folder
// gets the modes a new file gets under the umask.
TEST_F(ConversionJobTest, WrittenFolderHasTheUmaskModes) {
    std::string pdf = makePdf("served.pdf", 2);
    // The umask belongs to the whole process, so it is put back right after the run for the tests
    // that follow. With 022, folders go from 0777 to 0755 and files from 0666 to 0644.
    mode_t previous = umask(022);
    convert({pdf});
    umask(previous);
    int files = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(outputOf("served"))) {
        fs::perms wanted = entry.is_directory() ? fs::perms(0755) : fs::perms(0644);
        EXPECT_EQ(entry.status().permissions(), wanted) << entry.path();
        ++files;
    }
    // Guards the loop above: over a nearly empty folder it would pass without having checked much.
    // The count includes folders.
    EXPECT_GT(files, 10);  // the pages, their images, the document pages and the pictures
}

// What is stale is decided by the list the earlier run left, not by how a name looks. Of the files
// planted below, pg_0007.htm and pg_0004.png match our naming exactly and still stay.
TEST_F(ConversionJobTest, ConvertingAgainRemovesOnlyOurOwnStaleFiles) {
    std::string three = makePdf("doc.pdf", 3);
    convert({three});
    std::string out = outputOf("doc");
    for (const char* other : {"notes.txt", "pg_0003.htm.bak", "pg_12.htm", "pg_0009.pdf", "pg_0007.htm", "pg_0004.png"})
        std::ofstream(out + other) << "keep";
    ASSERT_TRUE(exists(out + "pg_0003.png"));
    // Writes to the path `three` already holds, so the next run sees the same document with one
    // page instead of three. Pages 2 and 3 of the first run are now stale.
    makePdf("doc.pdf", 1);
    // The new image format makes pg_0001.png stale as well, although page 1 is still there: its
    // image is now pg_0001.jpg.
    options.page.imagesFormat = html::ImagesFormat::Jpg;
    convert({three});
    EXPECT_TRUE(exists(out + "pg_0001.htm"));
    EXPECT_TRUE(exists(out + "pg_0001.jpg"));
    for (const char* gone : {"pg_0002.htm", "pg_0003.htm", "pg_0001.png", "pg_0003.png"})
        EXPECT_FALSE(exists(out + gone)) << gone;
    for (const char* kept : {"notes.txt", "pg_0003.htm.bak", "pg_12.htm", "pg_0009.pdf", "pg_0007.htm", "pg_0004.png",
                             "pg_nav.htm", "images", ".folivex-lock"})
        EXPECT_TRUE(exists(out + kept)) << kept;
    EXPECT_TRUE(reporter.messages.empty());
    // The list of what the run left names our files only, and only once.
    std::string listed = test::readText(out + ".folivex-output");
    // The line break after the name pins the end of a line in the list, so a longer name that
    // begins the same way would not be counted.
    EXPECT_EQ(countOf(listed, "pg_0001.jpg\n"), 1);
    for (const char* other : {"pg_0003.htm", "pg_0007.htm", "notes.txt", ".folivex-lock"})
        EXPECT_EQ(countOf(listed, other), 0) << other;
}

// A folder converted before runs listed their files: nothing in it is
// known to be ours, so nothing is deleted.
TEST_F(ConversionJobTest, AFolderWithoutTheListOfAnEarlierRunKeepsEveryFile) {
    std::string pdf = makePdf("doc.pdf", 3);
    convert({pdf});
    std::string out = outputOf("doc");
    // Asserting the removal also proves that the first run wrote the list. Otherwise the test
    // would pass without having taken anything away.
    ASSERT_TRUE(fs::remove(out + ".folivex-output"));
    makePdf("doc.pdf", 1);
    convert({pdf});
    for (const char* kept : {"pg_0002.htm", "pg_0003.htm", "pg_0003.png"}) EXPECT_TRUE(exists(out + kept)) << kept;
    // The list now in place comes from the one-page run and doesn't name pg_0003.htm. The file
    // therefore stays for good, since no later list can claim it unless a run writes page 3 again.
    convert({pdf});  // the run did list its own files
    EXPECT_TRUE(exists(out + "pg_0003.htm"));
    EXPECT_TRUE(exists(out + "pg_0001.htm"));
}

// A PDF named "...pdf" or "..pdf" once put its pages into the folder above
// (or the PDF's own), beside the user's files, and cleared those that
// looked like page files.
TEST_F(ConversionJobTest, ANameOfDotsConvertsIntoAFolderOfItsOwn) {
    fs::create_directories(folder.file("d/sub"));
    for (const char* user : {"d/pg_0099.htm", "d/sub/pg_0099.htm", "d/index.htm"})
        test::writeText(folder.file(user), "mine");
    // Cutting the extension off leaves ".." for the first name and "." for the second, which as
    // paths mean the parent folder and the PDF's own. Both must go to a folder called "pdf"
    // instead, which they share here.
    for (const char* name : {"...pdf", "..pdf"}) {
        std::string pdf = makePdf(std::string("d/sub/") + name, 2);
        EXPECT_EQ(convert({pdf}), RunEnd::Finished) << name;
        EXPECT_EQ(reporter.opened.back(), folder.file("d/sub/pdf/index.htm"));
    }
    for (const char* user : {"d/pg_0099.htm", "d/sub/pg_0099.htm", "d/index.htm"})
        EXPECT_EQ(test::readText(folder.file(user)), "mine") << user;
    auto namesIn = [](const std::string& path) {
        std::set<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(path)) names.insert(entry.path().filename());
        return names;
    };
    // Compares the complete listings, so a stray file with any other name fails the test too, not
    // just a change to the user's files.
    EXPECT_EQ(namesIn(folder.file("d")), (std::set<std::string>{"index.htm", "pg_0099.htm", "sub"}));
    EXPECT_EQ(namesIn(folder.file("d/sub")), (std::set<std::string>{"...pdf", "..pdf", "pdf", "pg_0099.htm"}));
    EXPECT_TRUE(exists(folder.file("d/sub/pdf/pg_0002.htm")));
}

// The longest name a file may have: its folder is the name without the
// extension, or the whole name under an output folder.
TEST_F(ConversionJobTest, TheLongestFileNamesGetTheirOwnName) {
    // 251 letters and the four of ".pdf" make 255, the usual limit for one name on Linux file
    // systems. The second name uses all 255 without an extension.
    std::string withExtension = makePdf(std::string(251, 'e') + ".pdf", 1);
    std::string withoutExtension = makePdf(std::string(255, 'n'), 1);
    EXPECT_EQ(convert({withExtension}), RunEnd::Finished);
    EXPECT_TRUE(exists(folder.file(std::string(251, 'e')) + "/pg_0001.htm"));
    // Needs a job of its own because convert() sets no output root. Beside the PDF, a folder with
    // the PDF's whole name would clash with the PDF itself.
    job::ConversionJob job([this] { return options; }, reporter);
    job.setOutputRoot(folder.file("out"));
    fs::create_directory(folder.file("out"));
    EXPECT_EQ(job.run({withoutExtension}, stop), RunEnd::Finished);
    EXPECT_TRUE(exists(folder.file("out/" + std::string(255, 'n')) + "/pg_0001.htm"));
    EXPECT_TRUE(reporter.skipped.empty());
}

// One conversion at a time per output folder: while another holds the
// folder, the file is skipped at once and nothing in the folder changes.
TEST_F(ConversionJobTest, AFolderAnotherConversionWritesIsSkipped) {
    std::string busy = makePdf("busy.pdf", 2);
    std::string free = makePdf("free.pdf", 1);
    fs::create_directory(outputOf("busy"));
    {
        // Stands for the other conversion and lets the folder go at the end of the block. The test
        // relies on the lock keeping out a second holder within the same process as well.
        job::OutputFolderLock other(outputOf("busy"));
        ASSERT_TRUE(other.held()) << other.problem();
        EXPECT_EQ(convert({busy, free}), RunEnd::Finished);
    }
    EXPECT_EQ(reporter.skipped, std::vector<std::string>{busy + ": the output folder " + outputOf("busy") +
                                                         " is being written by another conversion"});
    EXPECT_FALSE(exists(outputOf("busy") + "index.htm"));
    EXPECT_EQ(reporter.converted, std::vector<std::string>{free});
    EXPECT_EQ(convert({busy}), RunEnd::Finished);  // once it is let go
    EXPECT_TRUE(exists(outputOf("busy") + "pg_0002.htm"));
}

// The custom title is text, not markup, so its tags must arrive escaped. The index carries the
// title alone, and each page file checked adds its page number after it.
TEST_F(ConversionJobTest, PageFilesWithoutFramesGetAnIndexOfThePages) {
    std::string pdf = makePdf("pages.pdf", 2);
    options.page.frameStructure = html::FrameStructure::NoFrames;
    options.page.outputMode = html::OutputMode::DocumentsByPages;
    options.useCustomTitle = true;
    options.customTitle = "<i>Notes</i>";
    convert({pdf});
    std::string index = test::readText(outputOf("pages") + "index.htm");
    EXPECT_NE(index.find("<title>&lt;i&gt;Notes&lt;/i&gt;</title>"), std::string::npos);
    EXPECT_NE(index.find("<a href=\"pg_0001.htm\">Page 1</a>"), std::string::npos);
    EXPECT_NE(index.find("<a href=\"pg_0002.htm\">Page 2</a>"), std::string::npos);
    EXPECT_NE(
        test::readText(outputOf("pages") + "pg_0002.htm").find("<title>&lt;i&gt;Notes&lt;/i&gt; - Page 2</title>"),
        std::string::npos);
}

// A frame page that can't be written costs one message and nothing else: the pages of the document
// are still converted.
TEST_F(ConversionJobTest, DocumentPageThatCannotBeWrittenIsReported) {
    std::string pdf = makePdf("blocked.pdf", 1);
    fs::create_directories(outputOf("blocked") + "pg_nav.htm");
    convert({pdf});
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0], "Create file error [" + outputOf("blocked") + "pg_nav.htm]! Is a directory");
    EXPECT_TRUE(exists(outputOf("blocked") + "pg_0001.htm"));
}

// A page whose object is broken cannot be read: it is reported as before and
// still gets its page file, saying why, so that the index and the bar lead
// somewhere; the pages around it convert.
TEST_F(ConversionJobTest, APageThatCannotBeReadGetsAPageSayingWhy) {
    folivex::testing::PdfBuilder pdf;
    for (int page = 1; page <= 3; ++page)
        pdf.addPage("BT /F1 24 Tf 72 700 Td (Page " + std::to_string(page) + ") Tj ET");
    // Replaces the page's dictionary with a plain number. The document still counts four pages, so
    // the fault shows only when page 4 itself is read.
    pdf.setObject(pdf.addPage(""), "42");
    std::string path = folder.file("broken.pdf");
    pdf.write(path);

    EXPECT_EQ(convert({path}), RunEnd::Finished);
    EXPECT_EQ(reporter.skippedPages, std::vector<std::string>{path + ":4"});
    EXPECT_EQ(reporter.pageReasons, std::vector<std::string>{"page 4 could not be read"});
    std::string out = outputOf("broken");
    std::string stand = test::readText(out + "pg_0004.htm");
    EXPECT_NE(stand.find("Page 4 could not be read."), std::string::npos) << stand;
    EXPECT_TRUE(stand.ends_with("</html>"));
    EXPECT_NE(test::readText(out + "pg_0003.htm").find("Page 3"), std::string::npos);
    // front() on an empty list would be undefined, but gtest evaluates what is streamed only when
    // the check fails, and then there is a message.
    EXPECT_TRUE(reporter.messages.empty()) << reporter.messages.front();
}

namespace {

// The pixel size a PNG file's header gives.
std::pair<uint32_t, uint32_t> pngSize(const std::string& path) {
    std::string bytes = test::readText(path);
    // The eight bytes of signature, the length and type of the first chunk, the width and the
    // height end at byte 24. A shorter file gives 0 by 0, which no expected size matches. The
    // signature itself isn't checked.
    if (bytes.size() < 24) return {0, 0};
    auto word = [&](size_t at) {
        uint32_t value = 0;
        // PNG stores its numbers with the highest byte first: 00 00 01 A1 gives 1 * 256 + 161 =
        // 417. The cast keeps a byte above 127 from being read as negative and filling the upper
        // bits.
        for (size_t i = at; i < at + 4; ++i) value = value << 8 | uint8_t(bytes[i]);
        return value;
    };
    return {word(16), word(20)};
}

// The folder's files by name, their text for the HTML, their size for the PNG.
struct WrittenPages {
    std::map<std::string, std::string> html;
    std::map<std::string, std::pair<uint32_t, uint32_t>> imageSizes;
};

// Looks at the top level only, so pictures in the images folder are left out. The map is ordered
// by name, so two runs compare equal whatever order the folder lists its files in.
WrittenPages writtenPages(const std::string& folder) {
    WrittenPages pages;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        if (name.ends_with(".htm")) pages.html[name] = test::readText(entry.path().string());
        if (name.ends_with(".png") && name.starts_with("pg_")) pages.imageSizes[name] = pngSize(entry.path().string());
    }
    return pages;
}

}  // namespace

// At 2x the page images have twice the width and height and every HTML file
// stays as it is: the image shows at the page's size, in page files and in
// the single document alike.
TEST_F(ConversionJobTest, TwiceTheBackgroundResolutionDoublesTheImagesAndKeepsTheHtml) {
    folivex::testing::PageSetup setup;
    setup.mediaBox = "[0 0 300 200]";
    std::string pdf = makePdf("doubled.pdf", 2, setup);
    options.page.frameStructure = job::FrameStructure::NoFrames;
    for (job::OutputMode mode : {job::OutputMode::DocumentsByPages, job::OutputMode::SingleDocument}) {
        SCOPED_TRACE(int(mode));
        options.page.outputMode = mode;
        options.page.backgroundResolution = job::BackgroundResolution::Single;
        ASSERT_EQ(convert({pdf}), RunEnd::Finished);
        // Both resolutions write to the same folder, so the first result is read into memory
        // before the second run replaces it.
        WrittenPages once = writtenPages(outputOf("doubled"));
        options.page.backgroundResolution = job::BackgroundResolution::Double;
        ASSERT_EQ(convert({pdf}), RunEnd::Finished);
        WrittenPages twice = writtenPages(outputOf("doubled"));

        // Compares file names as well as texts, so an HTML file that appears or vanishes at the
        // higher resolution fails too.
        EXPECT_EQ(twice.html, once.html);
        ASSERT_EQ(once.imageSizes.size(), 2u);
        ASSERT_EQ(twice.imageSizes.size(), 2u);
        for (const auto& [name, size] : once.imageSizes) {
            // 300 x 200 points at 100 pixels per inch.
            EXPECT_EQ(size, std::make_pair(417u, 278u)) << name;
            // The size already rounded is doubled: 300 points at 100 pixels per inch are 416.67,
            // rounded to 417, and twice that is 834. Drawing at 200 pixels per inch and rounding
            // afterwards would give 833, and the image would no longer be exactly twice as wide.
            EXPECT_EQ(twice.imageSizes[name], std::make_pair(834u, 556u)) << name;
        }
        std::string anyPage = mode == job::OutputMode::SingleDocument ? "index.htm" : "pg_0001.htm";
        // The width and height written in the HTML stay at the single size, so the browser fits
        // the doubled image into the same space.
        EXPECT_NE(twice.html[anyPage].find("<img width=\"417\" height=\"278\""), std::string::npos);
    }
}
