/*
 * Checks what the console reporter prints and remembers when it is fed the events of a run. Most
 * tests write to a temporary file, which is not a terminal, and read the text back with printed();
 * the last one uses a pseudo-terminal, because names are escaped only there. Besides the text, the
 * tests check the lists of converted files and problems, which depend on the events between a
 * file's start and its end.
 */
#include "cli/ConsoleReporter.h"

#include "PseudoTerminal.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace folivex::cli;
using folivex::job::ProgressBar;
using folivex::job::ProgressStep;
using folivex::job::RunEnd;

namespace {

class ConsoleReporterTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The pointer is still null in a test that opens its own stream.
        if (file_) std::fclose(file_);
    }
    // Call it once in a test: file_ and reporter_ each hold one object, and a second call would
    // replace both. The reference stays good until the fixture goes.
    ConsoleReporter& reporter(ConsoleReporter::Settings settings) {
        file_ = std::tmpfile();
        reporter_.emplace(settings, file_);
        return *reporter_;
    }
    std::string printed() {
        // Text still in the buffer has to be written out before the stream turns from writing to
        // reading.
        std::fflush(file_);
        std::rewind(file_);
        std::string text;
        // The character is kept as an int so that the byte FF is not taken for the end of the
        // file.
        for (int c; (c = std::fgetc(file_)) != EOF;) text += char(c);
        return text;
    }
    // One page of file 1 of 1, then the end of the run.
    void convertOnePage(ConsoleReporter& r) {
        r.fileStarted(0, 1, "a.pdf");
        r.progress(ProgressBar::Total, ProgressStep::File, 100, "File 1 of 1, 100%");
        r.progress(ProgressBar::Current, ProgressStep::Page, 100, "Page 1 of 1, 100%");
        r.fileConverted("a.pdf", "a/");
        // Both bars report the same end caption, yet the expected output has it once.
        r.progress(ProgressBar::Current, ProgressStep::Finished, 0, "Convert finished.");
        r.progress(ProgressBar::Total, ProgressStep::Finished, 0, "Convert finished.");
        r.runEnded(RunEnd::Finished);
    }

    std::FILE* file_ = nullptr;
    std::optional<ConsoleReporter> reporter_;
};

}  // namespace

TEST_F(ConsoleReporterTest, PlainLinesWhenNotOnATerminal) {
    ConsoleReporter& r = reporter({});
    convertOnePage(r);
    // The file caption is not printed when it arrives; it is held and put before the page caption,
    // with two spaces between.
    EXPECT_EQ(printed(), "File 1 of 1, 100%  Page 1 of 1, 100%\nConvert finished.\n");
    EXPECT_EQ(r.converted(), std::vector<std::string>{"a.pdf"});
}

TEST_F(ConsoleReporterTest, OneUpdatingLineOnATerminal) {
    ConsoleReporter::Settings settings;
    settings.progressOnOneLine = true;
    convertOnePage(reporter(settings));
    // Each update returns to the start of the line and clears it, and only the closing text ends
    // with a newline.
    EXPECT_EQ(printed(), "\r\033[KFile 1 of 1, 100%  Page 1 of 1, 100%\r\033[KConvert finished.\n");
}

TEST_F(ConsoleReporterTest, TheStepNotTheCaptionMarksAPageLine) {
    ConsoleReporter& r = reporter({});
    r.progress(ProgressBar::Total, ProgressStep::File, 50, "File 1 of 2, 50%");
    // This caption has no "Page" in it but is printed as a page line, while the next one begins
    // with "Page" and must stand alone because its step is Stopped.
    r.progress(ProgressBar::Current, ProgressStep::Page, 10, "Seite 1 von 10");
    r.progress(ProgressBar::Current, ProgressStep::Stopped, 0, "Page conversion stopped.");
    EXPECT_EQ(printed(), "File 1 of 2, 50%  Seite 1 von 10\nPage conversion stopped.\n");
}

TEST_F(ConsoleReporterTest, QuietKeepsOnlyProblems) {
    ConsoleReporter::Settings settings;
    settings.showProgress = false;
    ConsoleReporter& r = reporter(settings);
    convertOnePage(r);
    // A problem is printed even with progress off, after the program's name.
    r.fileSkipped("b.pdf", "cannot be read: No such file or directory");
    EXPECT_EQ(printed(), "folivex-convert: b.pdf: cannot be read: No such file or directory\n");
}

TEST_F(ConsoleReporterTest, AMessageDuringAFileMarksItNotConverted) {
    ConsoleReporter& r = reporter({});
    r.fileStarted(0, 2, "a.pdf");
    r.showMessage("Create file error [/x/a/pg_0001.htm]!");
    // The file is reported as converted, but the message since its start keeps it out of
    // converted(). The skipped page does the same to b.pdf.
    r.fileConverted("a.pdf", "a/");
    r.fileStarted(1, 2, "b.pdf");
    r.pageSkipped("b.pdf", 4, "page 4 could not be read");
    r.fileConverted("b.pdf", "b/");
    EXPECT_TRUE(r.converted().empty());
    // The checks below index the list, so the test must stop here if it is shorter.
    ASSERT_EQ(r.problems().size(), 2u);
    EXPECT_EQ(r.problems()[0].reason, "Create file error [/x/a/pg_0001.htm]!");
    EXPECT_EQ(r.problems()[1].reason, "page 4 could not be read");
    EXPECT_NE(printed().find("folivex-convert: Create file error [/x/a/pg_0001.htm]!\n"), std::string::npos);
}

TEST_F(ConsoleReporterTest, NoPasswordIsAskedWithoutATerminal) { EXPECT_FALSE(reporter({}).askPassword("locked.pdf")); }

// A file name that holds terminal sequences is shown, not obeyed; the
// reporter's own sequence that clears the progress line still works.
TEST_F(ConsoleReporterTest, NamesAreEscapedOnATerminal) {
    folivex::test::PseudoTerminal terminal;
    ASSERT_TRUE(terminal.ok());
    // The stream gets a duplicate descriptor, so closing it leaves the terminal's own one open.
    std::FILE* out = fdopen(dup(terminal.terminal()), "w");
    ASSERT_NE(out, nullptr);
    ConsoleReporter::Settings settings;
    settings.progressOnOneLine = true;
    {
        ConsoleReporter r(settings, out);
        // The first sequence would set the window title and the second would clear the screen.
        std::string name = "evil\x1b]0;owned\x07\x1b[2J.pdf";
        r.fileStarted(0, 1, name);
        r.progress(ProgressBar::Current, ProgressStep::Page, 50, "Page 1 of 2, 50%");
        r.pageSkipped(name, 2, "page 2 could not be read");
        // A newline in a name must be escaped too, or one problem would spread over two lines.
        r.fileSkipped(name + "\n", "cannot be read");
        r.runEnded(RunEnd::Finished);
    }
    std::fclose(out);
    // The line begins with two spaces because no file caption came before the page. It is cleared
    // once, before the first problem; the second finds no progress line to clear.
    EXPECT_EQ(terminal.written(), "\r\033[K  Page 1 of 2, 50%\r\033[K"
                                  "folivex-convert: evil\\x1b]0;owned\\x07\\x1b[2J.pdf: page 2 could not be read\n"
                                  "folivex-convert: evil\\x1b]0;owned\\x07\\x1b[2J.pdf\\x0a: cannot be read\n");
}
