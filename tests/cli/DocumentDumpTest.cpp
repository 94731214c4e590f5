// folivex-convert --inspect, run as a process.
#include "PseudoTerminal.h"
#include "support/PdfBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace folivex::testing;

namespace {

// An exitCode of -1 means no normal exit was seen, so it can't be mistaken for a status the
// program returned.
struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Reads in binary so that line breaks compare exactly. A file that can't be opened gives an empty
// string, not an error.
std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// The command goes through the shell and `arguments` is pasted in as it stands, so callers put
// their own single quotes around paths. Each run overwrites out.txt and err.txt, but both are read
// into the result before returning, so a test can run the converter twice in one folder.
RunResult runConverter(const std::string& arguments, const std::string& folder) {
    std::string command = std::string("'") + FOLIVEX_BINARY_DIR + "/folivex-convert' " + arguments + " >'" + folder +
                          "/out.txt' 2>'" + folder + "/err.txt'";
    int status = std::system(command.c_str());
    RunResult result;
    // If the shell is ended by a signal or std::system itself fails, the -1 stays, which matches
    // no expected code.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = readFile(folder + "/out.txt");
    result.err = readFile(folder + "/err.txt");
    return result;
}

// Works only while a test is running, since there is no current test info otherwise. For a
// parameterized test both names contain a slash.
std::string currentTestFolder() {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return makeTestFolder(std::string(info->test_suite_name()) + "." + info->name());
}

// Page 1 strokes a red line and has no link; page 2 fills a rectangle and has one. The builder is
// returned unwritten, so a test can still add objects to it.
PdfBuilder twoPages() {
    PdfBuilder pdf;
    PageSetup withLink;
    withLink.annotations = {"<< /Type /Annot /Subtype /Link /Rect [0 0 10 10] /Border [0 0 0] "
                            "/A << /S /URI /URI (http://a.b/) >> >>"};
    pdf.addPage("q 1 0 0 RG 0 0 m 72 72 l S Q");
    pdf.addPage("0 0 10 10 re f", withLink);
    return pdf;
}

}  // namespace

TEST(InspectCommandTest, SummaryHasOneLinePerPage) {
    std::string folder = currentTestFolder();
    twoPages().write(folder + "/two.pdf");
    RunResult r = runConverter("--inspect '" + folder + "/two.pdf'", folder);
    EXPECT_EQ(r.exitCode, 0);
    // Both pages report one clip although neither content stream sets one. The link count is what
    // tells the two lines apart.
    EXPECT_EQ(r.out, folder + "/two.pdf: 2 pages\n"
                              "page 1: 612x792 text 0 image 0 line 0 polygon 0 path 1 clip 1 links 0\n"
                              "page 2: 612x792 text 0 image 0 line 0 polygon 0 path 1 clip 1 links 1\n");
    EXPECT_EQ(r.err, "");
}

// The outline in its line format, one line per item.
TEST(InspectCommandTest, OutlineHasOneLinePerItem) {
    std::string folder = currentTestFolder();
    PdfBuilder pdf = twoPages();
    // The null object is there for its number: the next object added gets the number after it. The
    // outline root must therefore be added first and its items directly after, in order, or the
    // references built from `outlines` point to the wrong objects.
    int outlines = pdf.addObject("null") + 1;
    pdf.addObject("<< /First " + PdfBuilder::ref(outlines + 1) + " /Last " + PdfBuilder::ref(outlines + 2) +
                  " /Count 2 >>");
    pdf.addObject("<< /Title (One) /Parent " + PdfBuilder::ref(outlines) + " /Next " + PdfBuilder::ref(outlines + 2) +
                  " /Dest [1 /XYZ 10 20 0] >>");
    // The title is UTF-16 with a byte order mark and decodes to "T". The item has no /Dest, so its
    // line is the title alone, without the separator and numbers.
    pdf.addObject("<< /Title <FEFF0054> /Parent " + PdfBuilder::ref(outlines) + " >>");
    pdf.addCatalogEntries("/Outlines " + PdfBuilder::ref(outlines));
    pdf.write(folder + "/outlined.pdf");
    RunResult r = runConverter("--inspect '" + folder + "/outlined.pdf' --outline", folder);
    EXPECT_EQ(r.exitCode, 0);
    // The page in /Dest counts from zero, so [1 /XYZ 10 20 0] is printed as page 2, followed by 10
    // and 20.
    EXPECT_EQ(r.out, "One<>,2,10,20,0,0,0,1,1,0\nT\n");
    EXPECT_EQ(r.err, "");

    // A document without an outline is a success with empty output, not a failure.
    twoPages().write(folder + "/plain.pdf");
    RunResult none = runConverter("--inspect '" + folder + "/plain.pdf' --outline", folder);
    EXPECT_EQ(none.exitCode, 0);
    EXPECT_EQ(none.out, "");
}

// A title holding the separator, a NUL and a line break: whole, and its
// "<>," escaped so that the first one is the line's own.
TEST(InspectCommandTest, OutlineTitlesAreEscapedForTheirLine) {
    std::string folder = currentTestFolder();
    PdfBuilder pdf = twoPages();
    int outlines = pdf.addObject("null") + 1;
    pdf.addObject("<< /First " + PdfBuilder::ref(outlines + 1) + " /Last " + PdfBuilder::ref(outlines + 1) +
                  " /Count 1 >>");
    // After C++ unescaping, the PDF string holds \000, \n and \\x3c, which a PDF reader turns into
    // a NUL, a line break and the literal text \x3c.
    pdf.addObject("<< /Title (Tom <>,9 & Jerry\\000 go\\non \\\\x3c) /Parent " + PdfBuilder::ref(outlines) +
                  " /Dest [1 /Fit] >>");
    pdf.addCatalogEntries("/Outlines " + PdfBuilder::ref(outlines));
    pdf.write(folder + "/outlined.pdf");
    RunResult r = runConverter("--inspect '" + folder + "/outlined.pdf' --outline", folder);
    EXPECT_EQ(r.exitCode, 0);
    // The title's own "<" becomes \x3c and its literal backslash is doubled, so the two stay
    // distinguishable. The NUL and the line break leave just single spaces, which keeps the item
    // on one line.
    EXPECT_EQ(r.out, "Tom \\x3c>,9 & Jerry go on \\\\x3c<>,2,0,0,0,0,0,0,0,0\n");
}

// stdout and stderr on a terminal: the file name's sequences are shown, not
// obeyed.
TEST(InspectCommandTest, NamesAreEscapedOnATerminal) {
    std::string folder = currentTestFolder();
    // ESC ]0; up to BEL is the sequence that sets a terminal's window title.
    std::string name = folder + "/evil\x1b]0;owned\x07.pdf";
    twoPages().write(name);
    folivex::test::PseudoTerminal terminal;
    ASSERT_TRUE(terminal.ok());
    std::string exe = std::string(FOLIVEX_BINARY_DIR) + "/folivex-convert";
    std::vector<std::string> args = {exe, "--inspect", name};
    // The pointers refer into the strings of `args`, so that vector must stay unchanged until
    // execv. Passing the name this way also keeps it clear of any shell.
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    // runConverter sends output to files, so here the child puts both streams on the terminal
    // itself. It leaves with 127 if execv fails.
    pid_t pid = fork();
    if (pid == 0) {
        dup2(terminal.terminal(), STDOUT_FILENO);
        dup2(terminal.terminal(), STDERR_FILENO);
        execv(exe.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(terminal.written(), folder + "/evil\\x1b]0;owned\\x07.pdf: 2 pages\n"
                                           "page 1: 612x792 text 0 image 0 line 0 polygon 0 path 1 clip 1 links 0\n"
                                           "page 2: 612x792 text 0 image 0 line 0 polygon 0 path 1 clip 1 links 1\n");
}

TEST(InspectCommandTest, PageDetailListsEveryElementAndLink) {
    std::string folder = currentTestFolder();
    twoPages().write(folder + "/two.pdf");
    RunResult first = runConverter("--inspect '" + folder + "/two.pdf' 1 --resolution 144", folder);
    EXPECT_EQ(first.exitCode, 0);
    // 144 dpi doubles the 72 per inch of PDF units: 612x792 becomes 1224x1584, and the default
    // line width of 1 becomes 2.00.
    EXPECT_EQ(first.out, "page 1 of 2: 1224x1584 at 144 dpi, version 1.4\n"
                         "clip 1 rectangles within 0,0-1224,1584\n"
                         "path 2 points stroke width 2.00 color #FF0000\n");
    RunResult second = runConverter("--inspect '" + folder + "/two.pdf' 2", folder);
    EXPECT_NE(second.out.find("path 5 points fill winding color #000000\n"), std::string::npos);
    // PDF measures from the bottom of the page and the output from the top, so a /Rect from 0 to
    // 10 on a page 792 high gives 782 to 792.
    EXPECT_NE(second.out.find("link 0,782-10,792 \"actionURI:http://a.b/\"\n"), std::string::npos);
}

TEST(InspectCommandTest, PasswordComesFromTheFirstLineOfAFile) {
    std::string folder = currentTestFolder();
    twoPages().write(folder + "/plain.pdf");
    std::string encrypt =
        "qpdf --encrypt 'pass word' owner 256 -- '" + folder + "/plain.pdf' '" + folder + "/locked.pdf' 2>/dev/null";
    // Any nonzero status skips the test, so locked.pdf can be relied on below.
    if (std::system(encrypt.c_str()) != 0) GTEST_SKIP() << "qpdf is not installed";
    // The password contains a space and the line ends in CR LF: the space must be kept, while the
    // line ending and the second line must not count.
    std::ofstream(folder + "/password.txt") << "pass word\r\nsecond line\n";
    std::ofstream(folder + "/wrong.txt") << "nope\n";

    RunResult withPassword =
        runConverter("--inspect '" + folder + "/locked.pdf' --password-file '" + folder + "/password.txt'", folder);
    EXPECT_EQ(withPassword.exitCode, 0);
    EXPECT_NE(withPassword.out.find(": 2 pages\n"), std::string::npos);

    RunResult wrong =
        runConverter("--inspect '" + folder + "/locked.pdf' --password-file '" + folder + "/wrong.txt'", folder);
    EXPECT_EQ(wrong.exitCode, 1);
    EXPECT_EQ(wrong.out, "");
    EXPECT_EQ(std::count(wrong.err.begin(), wrong.err.end(), '\n'), 1);
}

// In these cases, 2 goes with command lines that are refused as such, including page 0, and 1 with
// files, folders or pages that can't be used. `name` becomes part of the test's name, so it must
// be unique and free of spaces.
struct FailureCase {
    const char* name;
    const char* arguments;  // FOLDER stands for the test folder
    int exitCode;
};

class InspectFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(InspectFailureTest, OneLineOnStandardErrorAndAnExitCode) {
    std::string folder = currentTestFolder();
    twoPages().write(folder + "/two.pdf");
    std::ofstream(folder + "/text.pdf") << "not a PDF\n";
    std::string arguments = GetParam().arguments;
    // Replaces every occurrence, as one case names the folder twice. The loop ends only because
    // the folder's path doesn't itself contain FOLDER, and the path goes in unquoted, so it can't
    // hold spaces.
    for (size_t at; (at = arguments.find("FOLDER")) != std::string::npos;) arguments.replace(at, 6, folder);
    RunResult r = runConverter(arguments, folder);
    EXPECT_EQ(r.exitCode, GetParam().exitCode);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

// The last argument names each test after its case, such as PageZero, in place of an index.
INSTANTIATE_TEST_SUITE_P(
    Cases, InspectFailureTest,
    ::testing::Values(FailureCase{"MissingFile", "--inspect FOLDER/missing.pdf", 1},
                      FailureCase{"Folder", "--inspect FOLDER", 1},
                      FailureCase{"NotAPdf", "--inspect FOLDER/text.pdf", 1},
                      FailureCase{"PageBeyondTheEnd", "--inspect FOLDER/two.pdf 3", 1},
                      FailureCase{"PageZero", "--inspect FOLDER/two.pdf 0", 2},
                      FailureCase{"PageAndOutline", "--inspect FOLDER/two.pdf 1 --outline", 2},
                      FailureCase{"MissingPasswordFile", "--inspect FOLDER/two.pdf --password-file FOLDER/none", 1},
                      FailureCase{"NoFile", "--inspect", 2}, FailureCase{"UnknownOption", "--inspect --frobnicate", 2}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });
