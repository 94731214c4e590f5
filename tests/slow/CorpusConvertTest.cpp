// Converts the whole corpus with folivex-convert: every PDF that pdfinfo
// opens must convert into a complete folder; the damaged ones must end with
// a reason while the others still convert, and every web font written
// must pass the browsers' font sanitizer.
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// One row of the manifest: what the converter is expected to make of that PDF.
struct CorpusPdf {
    std::string name;
    int pages = 0;
    std::string userPassword;  // empty: none
    bool pdfinfoOpens = false;
};

std::string corpusFolder() {
    const char* dir = std::getenv("FOLIVEX_CORPUS_DIR");
    return dir && *dir ? dir : FOLIVEX_CORPUS_DIR;
}

std::vector<CorpusPdf> readManifest() {
    std::vector<CorpusPdf> pdfs;
    std::istringstream lines(folivex::test::readText(corpusFolder() + "/MANIFEST.tsv"));
    std::string line;
    std::getline(lines, line);  // header
    while (std::getline(lines, line)) {
        std::vector<std::string> cells;
        std::istringstream row(line);
        for (std::string cell; std::getline(row, cell, '\t');) cells.push_back(cell);
        // The last cell read below is number 6. std::getline yields no field after a trailing tab,
        // so a row whose seventh cell is empty is skipped too.
        if (cells.size() < 7) continue;
        CorpusPdf pdf;
        pdf.name = cells[0];
        pdf.pages = std::atoi(cells[2].c_str());
        // The password runs up to the next space: "user=abc owner=x" gives "abc". Without a space
        // the count becomes huge and substr stops at the end of the cell.
        if (size_t user = cells[4].find("user="); user != std::string::npos)
            pdf.userPassword = cells[4].substr(user + 5, cells[4].find(' ', user) - user - 5);
        pdf.pdfinfoOpens = cells[6] == "yes" || cells[6] == "with-user-password";
        pdfs.push_back(pdf);
    }
    return pdfs;
}

struct Outcome {
    int exitCode = -1;
    std::string err;
};

// Runs the converter as a child process and waits for it. An empty settings file in the scratch
// folder is named on the command line, so the run does not depend on settings saved elsewhere.
Outcome convert(const folivex::test::ScratchFolder& folder, std::vector<std::string> args) {
    std::string exe = std::string(FOLIVEX_BINARY_DIR) + "/folivex-convert";
    std::string settings = folder.file("Settings.ini");
    folivex::test::writeText(settings, "");
    args.insert(args.begin(), {exe, "--quiet", "--settings=" + settings});
    // These pointers lead into the strings of `args`, which must not change or grow until execv
    // has run.
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::string errPath = folder.file("stderr.txt");
    pid_t pid = fork();
    if (pid == 0) {
        int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int none = open("/dev/null", O_RDWR);
        // Standard input reads as ended at once and standard output is dropped; only standard
        // error is kept, in the file read back below.
        dup2(none, 0);
        dup2(none, 1);
        dup2(err, 2);
        execv(exe.c_str(), argv.data());
        // Reached only when execv fails. _exit leaves without running the test program's exit
        // handlers or flushing its buffers a second time.
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal answers 1000 plus the signal number, such as 1011 for signal 11,
    // which no exit status (0 to 255) can equal.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status), folivex::test::readText(errPath)};
}

// `folder` must end in a slash, since nothing is put between: page 7 gives "pg_0007.htm".
std::string pageFile(const std::string& folder, int page, const char* extension) {
    char name[32];
    std::snprintf(name, sizeof name, "pg_%04d.%s", page, extension);
    return folder + name;
}

// Every file the frame set with the page index asks for.
void expectCompleteFolder(const std::string& folder, int pages, const std::string& pdf) {
    for (const char* name : {"index.htm", "pg_index.htm", "pg_nav.htm", "pg_bmark.htm"})
        EXPECT_TRUE(fs::exists(folder + name)) << pdf << ": " << name;
    // Pages are counted rather than checked one by one, so a failed conversion gives one message
    // and not hundreds.
    int missing = 0;
    for (int page = 1; page <= pages; ++page)
        if (!fs::exists(pageFile(folder, page, "htm")) || !fs::exists(pageFile(folder, page, "png"))) ++missing;
    EXPECT_EQ(missing, 0) << pdf << ": pages without their files";
    // One page too many would show here.
    EXPECT_FALSE(fs::exists(pageFile(folder, pages + 1, "htm"))) << pdf;
}

// Every web font written passes the sanitizer the browsers run on fonts;
// a font that fails it would be refused and its text shown in the default
// face. Answers how many fonts were checked.
int expectSanitizedFonts(const std::string& folder, const std::string& pdf) {
    int checked = 0;
    std::error_code error;
    // With the error code passed in, a missing "fonts" folder gives an empty loop instead of an
    // exception: a PDF may have no web fonts.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder + "fonts", error)) {
        if (entry.path().extension() != ".woff2") continue;
        ++checked;
        std::string command = "ots-sanitize '" + entry.path().string() + "' /dev/null >/dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << pdf << ": " << entry.path().filename();
    }
    return checked;
}

}  // namespace

TEST(CorpusConvertTest, EveryReadablePdfConvertsAndDamagedOnesGiveReasons) {
    if (!fs::exists(corpusFolder() + "/MANIFEST.tsv")) GTEST_SKIP() << "no corpus";
    folivex::test::ScratchFolder folder;
    std::vector<std::string> withoutPassword;
    std::vector<CorpusPdf> pdfs = readManifest();
    for (const CorpusPdf& pdf : pdfs) {
        // The converter writes beside its input, so links keep the output in the scratch folder
        // and out of the corpus.
        fs::create_symlink(corpusFolder() + "/" + pdf.name, folder.file(pdf.name));
        if (pdf.userPassword.empty()) withoutPassword.push_back(folder.file(pdf.name));
    }

    // All PDFs without a password go through one run with two jobs, which shows that a damaged one
    // does not stop the rest.
    Outcome all = convert(folder, [&] {
        std::vector<std::string> args{"-j", "2"};
        args.insert(args.end(), withoutPassword.begin(), withoutPassword.end());
        return args;
    }());
    bool anyDamaged = false;
    int fonts = 0;
    for (const CorpusPdf& pdf : pdfs) {
        if (!pdf.userPassword.empty()) continue;
        std::string path = folder.file(pdf.name);
        // The output folder is the path without its extension: "a.pdf" becomes "a/".
        std::string output = fs::path(path).replace_extension().string() + "/";
        if (pdf.pdfinfoOpens) {
            // A message about a file starts with its path and a colon, so a readable PDF must have
            // none.
            EXPECT_EQ(all.err.find(path + ":"), std::string::npos) << all.err;
            expectCompleteFolder(output, pdf.pages, pdf.name);
            fonts += expectSanitizedFonts(output, pdf.name);
        } else {
            anyDamaged = true;
            bool reasonGiven =
                all.err.find(path + ": is not a PDF file or is damaged beyond repair") != std::string::npos ||
                all.err.find(path + ": holds no pages: the PDF is damaged or empty") != std::string::npos;
            EXPECT_TRUE(reasonGiven) << all.err;
        }
    }
    // One damaged file is enough for exit code 1, even though the others converted.
    EXPECT_EQ(all.exitCode, anyDamaged ? 1 : 0) << all.err;
    EXPECT_GT(fonts, 0) << "the corpus's embedded fonts became no web fonts";

    // Each locked PDF needs a run of its own, because the password file holds one password and is
    // rewritten for every document.
    for (const CorpusPdf& pdf : pdfs) {
        if (pdf.userPassword.empty()) continue;
        folivex::test::writeText(folder.file("password"), pdf.userPassword + "\n");
        Outcome locked = convert(folder, {"--password-file=" + folder.file("password"), folder.file(pdf.name)});
        EXPECT_EQ(locked.exitCode, 0) << pdf.name << ": " << locked.err;
        expectCompleteFolder(fs::path(folder.file(pdf.name)).replace_extension().string() + "/", pdf.pages, pdf.name);
    }
}
