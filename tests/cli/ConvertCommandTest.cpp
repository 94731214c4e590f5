// Runs folivex-convert as a person would and checks what it says and leaves.
#include "job/OutputFolderLock.h"
#include "support/LibraryBoundPdf.h"
#include "support/NestedFormPdf.h"
#include "support/PdfBuilder.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;
using folivex::test::readText;
using folivex::test::writeText;

namespace {

struct Outcome {
    // Holds the exit status, or 1000 plus the signal number if the converter was killed: SIGSEGV
    // gives 1011. Exit statuses end at 255, so the two cannot be confused.
    int exitCode = -1;
    std::string out;
    std::string err;
};

class ConvertCommandTest : public ::testing::Test {
protected:
    // run() passes this file with --settings, and a settings file that cannot be read ends the
    // converter with code 2, so it must exist even though it is empty.
    void SetUp() override { writeText(settings(), ""); }

    std::string settings() const { return folder.file("Settings.ini"); }

    // Page N carries the text "Page N", which lets a test recognise a page in the output.
    std::string makePdf(const std::string& name, int pages) {
        folivex::testing::PdfBuilder pdf;
        for (int page = 1; page <= pages; ++page)
            pdf.addPage("BT /F1 24 Tf 72 700 Td (Page " + std::to_string(page) + ") Tj ET");
        std::string path = folder.file(name);
        pdf.write(path);
        return path;
    }

    // Runs the converter with the test's settings file; `whileRunning` gets
    // its process id and may signal it.
    Outcome run(std::vector<std::string> args, const std::function<void(pid_t)>& whileRunning = {},
                bool withSettings = true) {
        std::string exe = std::string(FOLIVEX_BINARY_DIR) + "/folivex-convert";
        if (withSettings) args.insert(args.begin(), "--settings=" + settings());
        // Inserted last so that it ends up in front: argv becomes the program, the settings flag,
        // then the test's own arguments.
        args.insert(args.begin(), exe);
        // Built before fork, so that the child has nothing left to do but open files, redirect and
        // exec.
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        std::string outPath = folder.file("stdout.txt"), errPath = folder.file("stderr.txt");
        pid_t pid = fork();
        if (pid == 0) {
            // Standard input is /dev/null, so a converter that tried to read an answer would get
            // end of file and not hang the test.
            int in = open("/dev/null", O_RDONLY);
            // O_TRUNC empties the file left by an earlier run, so each Outcome holds the output of
            // its own run only.
            int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(in, 0);
            dup2(out, 1);
            dup2(err, 2);
            execv(exe.c_str(), argv.data());
            // Reached only if execv failed. _exit leaves without running the test program's exit
            // handlers or writing out its buffered output a second time.
            _exit(127);
        }
        // Runs before waitpid, so the process id still belongs to this child even if it has
        // already ended, and a signal cannot reach some other process.
        if (whileRunning) whileRunning(pid);
        int status = 0;
        waitpid(pid, &status, 0);
        Outcome outcome;
        outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
        outcome.out = readText(outPath);
        outcome.err = readText(errPath);
        return outcome;
    }

    folivex::test::ScratchFolder folder;
};

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST_F(ConvertCommandTest, UsageErrorsExitWithTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {}, {"--no-such-option", "a.pdf"}, {"--zoom=7", "a.pdf"}, {"-j", "0", "a.pdf"}, {"--pages=9-2", "a.pdf"},
    };
    for (const auto& args : cases) {
        Outcome outcome = run(args);
        EXPECT_EQ(outcome.exitCode, 2) << ::testing::PrintToString(args);
        EXPECT_TRUE(contains(outcome.err, "Try 'folivex-convert --help'")) << outcome.err;
    }
    // withSettings is false here so that the missing file is the only settings file the converter
    // is given.
    Outcome missingSettings = run({"--settings=" + folder.file("none.ini"), "a.pdf"}, {}, false);
    EXPECT_EQ(missingSettings.exitCode, 2);
    EXPECT_TRUE(contains(missingSettings.err, "cannot read the settings file")) << missingSettings.err;
}

TEST_F(ConvertCommandTest, HelpAndVersion) {
    Outcome help = run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option : {"--pages", "--zoom", "--links", "--title", "--keywords", "--frames", "--output-mode",
                               "--background", "--link-colour", "--image-format", "--jpeg-quality", "--jpeg-grey",
                               "--no-images", "--password-file", "--output-dir", "--jobs", "--quiet", "--inspect"})
        EXPECT_TRUE(contains(help.out, option)) << option;
    Outcome version = run({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, std::string("folivex-convert ") + FOLIVEX_VERSION + "\n");
}

TEST_F(ConvertCommandTest, ConvertsAndPrintsWhereTheResultIs) {
    std::string pdf = makePdf("doc.pdf", 2);
    Outcome outcome = run({"--quiet", pdf});
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    // Without --output-dir the result goes beside the PDF, in a folder named after it without its
    // extension. For a single file the path of its index.htm is printed.
    EXPECT_EQ(outcome.out, folder.file("doc") + "/index.htm\n");
    EXPECT_EQ(outcome.err, "");
    EXPECT_TRUE(fs::exists(folder.file("doc/pg_0002.htm")));
}

TEST_F(ConvertCommandTest, AnOutputFolderTakesTheResultsOfOneAndOfSeveralProcesses) {
    std::string a = makePdf("a.pdf", 2), b = makePdf("b.pdf", 1);
    for (std::string jobs : {"1", "2"}) {
        std::string root = folder.file("out" + jobs);
        Outcome outcome = run({"--quiet", "-j", jobs, "--output-dir=" + root, a, b});
        EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
        // With several files only the folder of the first result is printed, whether one process
        // or two did the work.
        EXPECT_EQ(outcome.out, root + "/a/\n");
        EXPECT_TRUE(fs::exists(root + "/a/pg_0002.htm"));
        EXPECT_TRUE(fs::exists(root + "/b/index.htm"));
        EXPECT_TRUE(fs::exists(root + "/b/images"));
    }
    // With an output folder given, nothing may be left beside the PDFs themselves.
    EXPECT_FALSE(fs::exists(folder.file("a")));
    EXPECT_FALSE(fs::exists(folder.file("b")));

    writeText(folder.file("blocked"), "a file, not a folder");
    // "blocked" is a plain file, so no folder can be made beneath it, not even by root.
    Outcome blocked = run({"--quiet", "--output-dir=" + folder.file("blocked") + "/deeper", a});
    EXPECT_EQ(blocked.exitCode, 1);
    EXPECT_TRUE(contains(blocked.err, "cannot be made")) << blocked.err;
}

// "...pdf" once wrote its pages into the folder above and cleared the
// user's files there that looked like page files; -o wrote beside DIR.
TEST_F(ConvertCommandTest, ANameOfDotsWritesNothingOutsideItsOwnFolder) {
    fs::create_directories(folder.file("d/sub"));
    writeText(folder.file("d/pg_0099.htm"), "x");
    std::string dots = folder.file("d/sub/...pdf"), dot = folder.file("d/sub/..pdf");
    fs::copy_file(makePdf("good.pdf", 2), dots);
    fs::copy_file(folder.file("good.pdf"), dot);
    Outcome beside = run({"--quiet", dots});
    EXPECT_EQ(beside.exitCode, 0) << beside.err;
    EXPECT_EQ(beside.out, folder.file("d/sub/pdf/index.htm\n"));
    Outcome several = run({"--quiet", "-j", "2", "-o", folder.file("d/out"), dots, dot});
    EXPECT_EQ(several.exitCode, 0) << several.err;
    EXPECT_EQ(several.out, folder.file("d/out/pdf/\n"));
    EXPECT_TRUE(fs::exists(folder.file("d/out/pdf/pg_0002.htm")));

    EXPECT_EQ(readText(folder.file("d/pg_0099.htm")), "x");
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.file("d")))
        names.insert(entry.path().filename());
    EXPECT_EQ(names, (std::set<std::string>{"out", "pg_0099.htm", "sub"}));
}

// Two runs into one folder once mixed their pages: the second now fails
// that file at once, in one process as in several.
TEST_F(ConvertCommandTest, AFolderAnotherConversionWritesFailsThatFile) {
    std::string pdf = makePdf("doc.pdf", 1);
    fs::create_directory(folder.file("doc"));
    folivex::job::OutputFolderLock other(folder.file("doc/"));
    ASSERT_TRUE(other.held()) << other.problem();
    for (std::string jobs : {"1", "2"}) {
        Outcome outcome = run({"--quiet", "-j", jobs, pdf, makePdf("other.pdf", 1)});
        EXPECT_EQ(outcome.exitCode, 1) << jobs;
        EXPECT_TRUE(contains(outcome.err, pdf + ": the output folder " + folder.file("doc") +
                                              "/ is being written by another conversion"))
            << outcome.err;
        EXPECT_FALSE(fs::exists(folder.file("doc/index.htm")));
        EXPECT_TRUE(fs::exists(folder.file("other/index.htm")));
    }
}

TEST_F(ConvertCommandTest, ProgressGoesToStderrAsPlainLines) {
    Outcome outcome = run({makePdf("doc.pdf", 2)});
    EXPECT_EQ(outcome.exitCode, 0);
    // The first percentage counts files and the second pages. With one file the first is 100% from
    // the start, while page 1 of 2 gives 50%.
    EXPECT_EQ(outcome.err, "File 1 of 1, 100%  Page 1 of 2, 50%\nFile 1 of 1, 100%  Page 2 of 2, 100%\n"
                           "Convert finished.\n");
}

TEST_F(ConvertCommandTest, FilesThatCannotBeReadAreListedWithTheirReasons) {
    std::string good = makePdf("good.pdf", 1);
    std::string missing = folder.file("missing.pdf");
    std::string directory = folder.file("folder.pdf");
    // The folder's name ends in .pdf, so it can only be refused for what it is and not for its
    // extension.
    fs::create_directory(directory);
    Outcome outcome = run({"--quiet", missing, directory, good});
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_TRUE(contains(outcome.err, missing + ": cannot be read: No such file or directory")) << outcome.err;
    EXPECT_TRUE(contains(outcome.err, directory + ": is a folder, not a PDF file")) << outcome.err;
    EXPECT_TRUE(contains(outcome.err, "2 of 3 files were not converted")) << outcome.err;
    // The good file comes last in the list, so this also shows that the two failures before it did
    // not end the run.
    EXPECT_TRUE(fs::exists(folder.file("good/pg_0001.htm")));
}

TEST_F(ConvertCommandTest, AnOutputFolderThatCannotBeMadeIsReported) {
    std::string pdf = makePdf("report.pdf", 1);
    // The result of report.pdf belongs in a folder called "report", and a plain file already has
    // that name.
    writeText(folder.file("report"), "in the way");
    Outcome outcome = run({"--quiet", pdf});
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_TRUE(contains(outcome.err, pdf + ": the output folder " + folder.file("report") + "/ cannot be made"))
        << outcome.err;
    EXPECT_EQ(outcome.out, "");
}

TEST_F(ConvertCommandTest, AReadOnlyFolderIsReported) {
    // Permission bits do not hold root back, so the folder could be made and the test would fail.
    if (geteuid() == 0) GTEST_SKIP() << "root writes everywhere";
    fs::create_directory(folder.file("locked"));
    std::string pdf = folder.file("locked/doc.pdf");
    fs::copy_file(makePdf("doc.pdf", 1), pdf);
    // Write access is taken away only after the PDF has been copied in, as the copy needs it.
    fs::permissions(folder.file("locked"), fs::perms::owner_read | fs::perms::owner_exec);
    Outcome outcome = run({"--quiet", pdf});
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_TRUE(contains(outcome.err, "cannot be made: Permission denied")) << outcome.err;
}

TEST_F(ConvertCommandTest, SeveralProcessesGiveTheSameResultAsOne) {
    std::vector<std::string> files = {makePdf("a.pdf", 3), makePdf("b.pdf", 2), folder.file("missing.pdf"),
                                      makePdf("c.pdf", 2)};
    std::vector<std::string> args = {"-j", "2", "--pages=2-3"};
    args.insert(args.end(), files.begin(), files.end());
    Outcome outcome = run(args);
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_TRUE(contains(outcome.err, "missing.pdf: cannot be read")) << outcome.err;
    EXPECT_TRUE(contains(outcome.err, "1 of 4 files were not converted")) << outcome.err;
    EXPECT_EQ(outcome.out, folder.file("a") + "/\n");
    // Output pages are numbered from 1 whatever range was chosen. Pages 2 and 3 of a.pdf become
    // pg_0001 and pg_0002, so pg_0003 must not exist; b.pdf has only page 2 in the range, which
    // becomes its pg_0001.
    EXPECT_TRUE(fs::exists(folder.file("a/pg_0002.htm")));
    EXPECT_FALSE(fs::exists(folder.file("a/pg_0003.htm")));
    EXPECT_TRUE(fs::exists(folder.file("b/pg_0001.htm")));
    EXPECT_TRUE(contains(outcome.err, "Page 3 of 2") == false);  // workers keep quiet
}

// Interrupted at each count of page threads. The signal comes from outside
// the program, where no gate holds the run; the document is long enough
// that the run is still going when it comes: its pages take the program far
// longer to write than the test takes to see page 3 and signal, and the
// threads run at most two pages a thread ahead of the page written last.
class InterruptTest : public ConvertCommandTest, public ::testing::WithParamInterface<int> {};

INSTANTIATE_TEST_SUITE_P(PageThreads, InterruptTest, ::testing::Values(1, 2, 32));

TEST_P(InterruptTest, InterruptFinishesThePageAndExitsAsStopped) {
    std::string pdf = makePdf("long.pdf", 3000);
    std::string out = folder.file("long/");
    Outcome outcome = run({"--quiet", "--threads=" + std::to_string(GetParam()), pdf}, [&](pid_t pid) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!fs::exists(out + "pg_0003.htm") && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        kill(pid, SIGINT);
    });
    EXPECT_EQ(outcome.exitCode, 130) << outcome.err;
    EXPECT_FALSE(fs::exists(out + "pg_3000.htm"));
    auto pageFile = [&](int number) {
        char name[32];
        std::snprintf(name, sizeof name, "pg_%04d.htm", number);
        return out + name;
    };
    int last = 0;
    while (fs::exists(pageFile(last + 1))) ++last;
    ASSERT_GE(last, 3);
    std::string lastPage = readText(pageFile(last));
    EXPECT_TRUE(lastPage.ends_with("</html>")) << pageFile(last) << " was left half written";
}

// Ten million tiny squares on page 2: the page is left out at its time (or
// memory) limit, gets a page file saying so, and the run goes on to page 3.
TEST_F(ConvertCommandTest, APageOverItsTimeLimitIsLeftOutAndTheRunGoesOn) {
    std::string pdf = folder.file("nested.pdf");
    folivex::testing::writeNestedFormPdf(pdf);
    std::string out = folder.file("nested/");
    // From the end of page 1 to the end of page 2, watched from outside.
    double seconds = 0;
    Outcome outcome = run({"--quiet", "--page-timeout=2", pdf}, [&](pid_t) {
        // Returns the moment the file was first seen, or the moment the wait ran out, looking
        // every 2 ms.
        auto appeared = [](const std::string& file) {
            auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
            while (!fs::exists(file) && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            return std::chrono::steady_clock::now();
        };
        // Taken in its own statement, before the wait for page 2, so that the difference covers
        // page 2 only.
        auto pageOne = appeared(out + "pg_0001.htm");
        seconds = std::chrono::duration<double>(appeared(out + "pg_0002.htm") - pageOne).count();
    });
    EXPECT_EQ(outcome.exitCode, 1) << outcome.err;
    // Two seconds for the limit itself and one more for dropping the page and writing its
    // substitute.
    EXPECT_LT(seconds, 2.0 + 1.0);
    // Its records may reach the memory limit first (a fast machine).
    EXPECT_TRUE(contains(outcome.err, "nested.pdf: page 2 could not be converted: ")) << outcome.err;
    // The page left out still gets a complete HTML file with the reason in it, and a picture file
    // beside it.
    std::string stand = readText(out + "pg_0002.htm");
    EXPECT_TRUE(contains(stand, "Page 2 could not be converted: ")) << stand;
    EXPECT_TRUE(stand.ends_with("</html>"));
    EXPECT_TRUE(fs::exists(out + "pg_0002.png"));
    EXPECT_TRUE(contains(readText(out + "pg_0003.htm"), "Page 3"));
}

// A stop asked while a page has already run for more than two seconds
// leaves that page out within a second, instead of waiting for its end.
TEST_F(ConvertCommandTest, StopAbandonsAPageThatHasRunForMoreThanTwoSeconds) {
    std::string pdf = folder.file("nested.pdf");
    // The large --page-memory below goes with this document, so that page 2 is ended by the stop
    // and not by the memory limit.
    folivex::testing::writeNestedFormPdf(pdf, 5, folivex::testing::UnpaintedSquare, 1000);
    std::chrono::steady_clock::time_point signalled;
    // One thread: the page after the abandoned one is certainly not under way.
    Outcome outcome = run({"--quiet", "--threads=1", "--page-memory=100000", pdf}, [&](pid_t pid) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!fs::exists(folder.file("nested/pg_0001.htm")) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // Page 2 is under way once the file of page 1 exists, so 2.5 seconds take it past the
        // two-second mark.
        std::this_thread::sleep_for(std::chrono::milliseconds(2500));
        // Read just before the signal is sent. The time measured after run() returns therefore
        // includes the converter's whole shutdown.
        signalled = std::chrono::steady_clock::now();
        kill(pid, SIGTERM);
    });
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - signalled).count();
    // The code is 130 for SIGTERM too: it means the run was stopped, not which signal did it.
    EXPECT_EQ(outcome.exitCode, 130) << outcome.err;
    EXPECT_LT(seconds, 1.0);
    // The abandoned page still gets its file, naming the stop as the reason, and no page after it
    // is begun.
    EXPECT_TRUE(contains(readText(folder.file("nested/pg_0002.htm")), "the conversion was stopped"));
    EXPECT_FALSE(fs::exists(folder.file("nested/pg_0003.htm")));
}

// Pages that keep the PDF library itself busy, where the engine's own
// watch never runs: the supervisor ends their worker at the budget, the
// page gets its page saying why, and the next page converts.
TEST_F(ConvertCommandTest, APageInsideTheLibraryIsStoppedAtItsBudget) {
    struct Case {
        void (*write)(const std::string&);
        const char* option;
        const char* reason;
    };
    const Case cases[] = {
        {folivex::testing::writeEndlessNumbersPdf, "--page-timeout=1", "it takes longer than 1 second"},
        {folivex::testing::writeEndlessSavesPdf, "--page-memory=50", "its content needs more than 50 MB"},
        {folivex::testing::writeEndlessFieldPdf, "--page-timeout=1", "it takes longer than 1 second"},
    };
    for (const Case& each : cases) {
        std::string pdf = folder.file("bound.pdf");
        each.write(pdf);
        Outcome outcome = run({"--quiet", each.option, pdf});
        EXPECT_EQ(outcome.exitCode, 1) << outcome.err;
        EXPECT_TRUE(contains(outcome.err, "bound.pdf: page 2 could not be converted: " + std::string(each.reason)))
            << outcome.err;
        EXPECT_TRUE(contains(readText(folder.file("bound/pg_0002.htm")), each.reason));
        EXPECT_TRUE(contains(readText(folder.file("bound/pg_0003.htm")), "Page 3"));
        fs::remove_all(folder.file("bound"));
    }
}

// The document worker of the run `pid`: a child of its child.
pid_t documentWorkerOf(pid_t pid) {
    std::istringstream children(
        readText("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children"));
    for (pid_t child; children >> child;)
        if (contains(readText("/proc/" + std::to_string(child) + "/cmdline"), "--document-worker")) return child;
    return 0;
}

// Waits until the run `pid` works on page 2 of `out` (page 1 is written)
// and answers its document worker.
pid_t workerOnPageTwo(pid_t pid, const std::string& out) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    pid_t worker = 0;
    while ((!fs::exists(out + "pg_0001.htm") || !(worker = documentWorkerOf(pid))) &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    return worker;
}

// Ctrl+C while the library is busy on a page: the run ends within the stop
// grace (two seconds for a page under way) and says it was stopped.
TEST_F(ConvertCommandTest, AnInterruptInsideTheLibraryStopsWithinTheGrace) {
    std::string pdf = folder.file("numbers.pdf");
    folivex::testing::writeEndlessNumbersPdf(pdf);
    std::chrono::steady_clock::time_point signalled;
    Outcome outcome = run({"--quiet", "--threads=1", pdf}, [&](pid_t pid) {
        workerOnPageTwo(pid, folder.file("numbers/"));
        signalled = std::chrono::steady_clock::now();
        kill(pid, SIGINT);
    });
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - signalled).count();
    EXPECT_EQ(outcome.exitCode, 130) << outcome.err;
    EXPECT_LT(seconds, 2.5);
    EXPECT_FALSE(fs::exists(folder.file("numbers/pg_0003.htm")));
}

// A worker that crashes, or is killed, on a page costs that page alone.
class LostWorkerTest : public ConvertCommandTest, public ::testing::WithParamInterface<int> {};

INSTANTIATE_TEST_SUITE_P(Signals, LostWorkerTest, ::testing::Values(SIGSEGV, SIGKILL));

TEST_P(LostWorkerTest, ThePageItWasOnIsLeftOutAndTheNextConverts) {
    std::string pdf = folder.file("numbers.pdf");
    folivex::testing::writeEndlessNumbersPdf(pdf);
    // A sanitized worker would catch SIGSEGV and exit on its own.
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    setenv("ASAN_OPTIONS", ((sanitizer ? std::string(sanitizer) + ":" : std::string()) + "handle_segv=0").c_str(), 1);
    Outcome outcome = run({"--quiet", "--threads=1", pdf}, [&](pid_t pid) {
        if (pid_t worker = workerOnPageTwo(pid, folder.file("numbers/"))) kill(worker, GetParam());
    });
    if (sanitizer) setenv("ASAN_OPTIONS", sanitizer, 1);
    EXPECT_EQ(outcome.exitCode, 1) << outcome.err;
    std::string reason =
        "page 2 could not be converted: the converter stopped on it (signal " + std::to_string(GetParam());
    EXPECT_TRUE(contains(outcome.err, reason)) << outcome.err;
    EXPECT_TRUE(contains(readText(folder.file("numbers/pg_0002.htm")), "the converter stopped on it"));
    EXPECT_TRUE(contains(readText(folder.file("numbers/pg_0003.htm")), "Page 3"));
}

// A converter that dies (as when the PDF library crashes on a hostile file)
// takes only its own file down: the others of a -j run are converted.
TEST_F(ConvertCommandTest, AConverterThatDiesFailsItsFileAlone) {
    std::string hostile = folder.file("hostile.pdf");
    folivex::testing::writeNestedFormPdf(hostile, 5, folivex::testing::UnpaintedSquare, 1000);
    std::string plain = makePdf("plain.pdf", 2);
    // A sanitized converter would catch the signal and exit on its own; let
    // it die by the signal, as an unsanitized one does.
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    setenv("ASAN_OPTIONS", ((sanitizer ? std::string(sanitizer) + ":" : std::string()) + "handle_segv=0").c_str(), 1);
    Outcome outcome = run({"-j", "2", "--quiet", "--page-memory=100000", hostile, plain}, [&](pid_t pid) {
        // The converter of hostile.pdf is one of the run's children.
        auto converterOf = [pid](const std::string& file) -> pid_t {
            std::string children =
                readText("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
            std::istringstream ids(children);
            for (pid_t child; ids >> child;) {
                std::string command = readText("/proc/" + std::to_string(child) + "/cmdline");
                if (command.find(file) != std::string::npos) return child;
            }
            return 0;
        };
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        pid_t converter = 0;
        while ((!fs::exists(folder.file("plain/pg_0002.htm")) || !fs::exists(folder.file("hostile/pg_0001.htm")) ||
                !(converter = converterOf(hostile))) &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (converter) kill(converter, SIGSEGV);
    });
    EXPECT_EQ(outcome.exitCode, 1) << outcome.err;
    EXPECT_TRUE(contains(outcome.err, "hostile.pdf: the converter ended by signal 11")) << outcome.err;
    EXPECT_TRUE(contains(outcome.err, "1 of 2 files were not converted")) << outcome.err;
    EXPECT_TRUE(fs::exists(folder.file("plain/pg_0002.htm")));
}

TEST_F(ConvertCommandTest, PasswordFromAFile) {
    std::string source =
        std::string(std::getenv("FOLIVEX_CORPUS_DIR") ? std::getenv("FOLIVEX_CORPUS_DIR") : FOLIVEX_CORPUS_DIR) +
        "/rc4-40.pdf";
    if (!fs::exists(source)) GTEST_SKIP() << "no corpus";
    std::string pdf = folder.file("locked.pdf");
    fs::copy_file(source, pdf);
    writeText(folder.file("wrong"), "nope\n");
    Outcome wrong = run({"--quiet", "--password-file=" + folder.file("wrong"), pdf});
    EXPECT_EQ(wrong.exitCode, 1);
    EXPECT_TRUE(contains(wrong.err, "is encrypted and the password is missing or wrong")) << wrong.err;
    writeText(folder.file("right"), "baz\nsecond line ignored\n");
    Outcome right = run({"--quiet", "--password-file=" + folder.file("right"), pdf});
    EXPECT_EQ(right.exitCode, 0) << right.err;
    EXPECT_FALSE(contains(right.out + right.err, "baz"));
}

}  // namespace
