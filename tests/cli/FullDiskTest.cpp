// Runs folivex-convert onto disks that fill up, are read-only or lack a
// folder, each a small tmpfs in a mount namespace of the test's own: every
// file the run cannot write is reported with its reason, the document is
// not counted as converted, and a full disk is one message, not one a page.
#include "support/EmbeddedFontPdf.h"
#include "support/PdfBuilder.h"
#include "support/PrivateMounts.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;
using folivex::test::inPrivateMounts;
using folivex::test::mountSmallDisk;
using folivex::test::PrivateMountsRun;
using folivex::test::readText;

namespace {

constexpr size_t MemoryPage = 4096;  // what tmpfs counts a file's bytes in

// What the converter said and left: its exit status and the lines of its
// messages.
struct Outcome {
    int exitCode = -1;
    std::string err;
    // The lines of err that hold `part`.
    std::vector<std::string> linesWith(const std::string& part) const {
        std::vector<std::string> lines;
        std::istringstream in(err);
        for (std::string line; std::getline(in, line);)
            if (line.find(part) != std::string::npos) lines.push_back(line);
        return lines;
    }
};

class FullDiskTest : public ::testing::Test {
protected:
    void SetUp() override { folivex::test::writeText(folder.file("Settings.ini"), ""); }

    std::string makePdf(const std::string& name, int pages) {
        folivex::testing::PdfBuilder pdf;
        for (int page = 1; page <= pages; ++page)
            pdf.addPage("BT /F1 24 Tf 72 700 Td (Page " + std::to_string(page) + ") Tj ET");
        pdf.write(folder.file(name));
        return folder.file(name);
    }

    // Runs `converter` (the build's, or a copy of it) on `args` and waits;
    // call it in the child of inPrivateMounts, whose mounts it sees. Answers
    // the exit status as text, for the child to hand back.
    std::string convert(std::vector<std::string> args, const std::string& converter = BuiltConverter) {
        args.insert(args.begin(), {converter, "--quiet", "--settings=" + folder.file("Settings.ini")});
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        std::string errPath = folder.file("stderr.txt");
        pid_t pid = fork();
        if (pid == 0) {
            int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            int none = open("/dev/null", O_RDWR);
            dup2(none, 0);
            dup2(none, 1);
            dup2(err, 2);
            execv(argv[0], argv.data());
            _exit(127);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        return std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status));
    }

    Outcome outcomeOf(const PrivateMountsRun& run) const {
        return {std::atoi(run.text.c_str()), readText(folder.file("stderr.txt"))};
    }

    static inline const std::string BuiltConverter = std::string(FOLIVEX_BINARY_DIR) + "/folivex-convert";
    folivex::test::ScratchFolder folder;
};

// The memory pages tmpfs takes for the files of `folder` that `counts`.
template <typename Counts>
size_t memoryPagesOf(const std::string& folder, Counts counts) {
    size_t pages = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && counts(entry.path().filename().string()))
            pages += (entry.file_size() + MemoryPage - 1) / MemoryPage;
    return pages;
}

bool isPageFile(const std::string& name) { return name.starts_with("pg_0"); }

}  // namespace

// The disk fills a few pages into the document: one message names the
// output folder and the reason, no page after it is tried, the document is
// not converted, and the run goes on with the next file on another disk.
TEST_F(FullDiskTest, AFullDiskEndsTheDocumentWithOneMessage) {
    std::string doc = makePdf("doc.pdf", 12);
    std::string other = makePdf("other.pdf", 1);
    // What the document writes besides its pages, measured on a roomy disk.
    ASSERT_EQ(convert({"-o", folder.file("measured"), doc}), "0");
    size_t besidePages =
        memoryPagesOf(folder.file("measured/doc"), [](const std::string& n) { return !isPageFile(n); });
    size_t allPages = memoryPagesOf(folder.file("measured/doc"), [](const std::string&) { return true; });
    ASSERT_GT(allPages, besidePages + 12);  // each page takes at least a page file

    const std::string output = folder.file("doc");
    PrivateMountsRun run = inPrivateMounts([&] {
        std::string problem = mountSmallDisk(output, (besidePages + 3) * MemoryPage);
        if (!problem.empty()) return problem;
        std::string exitCode = convert({doc, other});
        int pageFiles = 0;
        for (const auto& entry : fs::directory_iterator(output)) pageFiles += isPageFile(entry.path().filename());
        return exitCode + " " + std::to_string(pageFiles);
    });
    if (run.skipped) GTEST_SKIP() << run.text;
    Outcome outcome = outcomeOf(run);
    EXPECT_EQ(outcome.exitCode, 1) << outcome.err;
    std::vector<std::string> full = outcome.linesWith("No space left on device");
    ASSERT_EQ(full.size(), 1u) << outcome.err;
    EXPECT_NE(full[0].find(doc + ": the output folder " + output + "/ takes nothing more"), std::string::npos)
        << full[0];
    EXPECT_EQ(outcome.linesWith("Create file error").size(), 1u) << outcome.err;
    int pagesWritten = std::atoi(run.text.substr(run.text.find(' ')).c_str());
    EXPECT_LT(pagesWritten, 12 * 2) << run.text;  // a page file and an image a page
    EXPECT_TRUE(fs::exists(folder.file("other/pg_0001.htm")));
}

// The disk fills while the web fonts are written, after every page: the
// font that did not fit is reported and the document is not converted.
TEST_F(FullDiskTest, AFontThatDoesNotFitIsReported) {
    auto fixture = folivex::testing::embeddedFontPdf(folivex::testing::EmbeddedKind::TrueType);
    if (!fixture) GTEST_SKIP() << "the DejaVu fonts are not installed";
    std::string doc = folder.file("doc.pdf");
    fixture->pdf.write(doc);
    const std::string fonts = folder.file("doc/fonts");
    PrivateMountsRun run = inPrivateMounts([&] {
        std::string problem = mountSmallDisk(fonts, MemoryPage);
        if (!problem.empty()) return problem;
        return convert({doc});
    });
    if (run.skipped) GTEST_SKIP() << run.text;
    Outcome outcome = outcomeOf(run);
    EXPECT_EQ(outcome.exitCode, 1) << outcome.err;
    std::vector<std::string> full = outcome.linesWith("No space left on device");
    ASSERT_EQ(full.size(), 1u) << outcome.err;
    EXPECT_NE(full[0].find("Create file error [" + fonts + "/"), std::string::npos) << full[0];
    EXPECT_TRUE(fs::exists(folder.file("doc/pg_0001.htm")));
}

// A read-only output disk: said once, with the system's reason.
TEST_F(FullDiskTest, AReadOnlyDiskIsOneMessage) {
    std::string doc = makePdf("doc.pdf", 3);
    const std::string output = folder.file("doc");
    PrivateMountsRun run = inPrivateMounts([&] {
        std::string problem = mountSmallDisk(output, 64 * MemoryPage);
        if (problem.empty()) problem = folivex::test::makeReadOnly(output);
        if (!problem.empty()) return problem;
        return convert({doc});
    });
    if (run.skipped) GTEST_SKIP() << run.text;
    Outcome outcome = outcomeOf(run);
    EXPECT_EQ(outcome.exitCode, 1) << outcome.err;
    std::vector<std::string> refused = outcome.linesWith("Read-only file system");
    ASSERT_EQ(refused.size(), 1u) << outcome.err;
    EXPECT_NE(refused[0].find(output), std::string::npos) << refused[0];
}

// A copy of the converter without the navigation pictures beside it (nor
// an installed share folder): the pictures' absence is reported.
TEST_F(FullDiskTest, AProgramCopyWithoutItsPicturesSaysSo) {
    std::string doc = makePdf("doc.pdf", 1);
    fs::create_directories(folder.file("copy/bin"));
    std::string copy = folder.file("copy/bin/folivex-convert");
    fs::copy_file(BuiltConverter, copy);
    Outcome outcome{std::atoi(convert({doc}, copy).c_str()), readText(folder.file("stderr.txt"))};
    EXPECT_EQ(outcome.exitCode, 1) << outcome.err;
    std::vector<std::string> missing = outcome.linesWith("the navigation pictures were not copied");
    ASSERT_EQ(missing.size(), 1u) << outcome.err;
    EXPECT_NE(missing[0].find(folder.file("copy/share/folivex/images/") + ": No such file or directory"),
              std::string::npos)
        << missing[0];
    EXPECT_TRUE(fs::exists(folder.file("doc/pg_0001.htm")));
}
