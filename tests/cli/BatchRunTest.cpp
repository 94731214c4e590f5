// Batches named in a list, summarised as JSON lines, and spread by GNU
// parallel the way many machines would run them.
#include "cli/JsonText.h"
#include "support/PdfBuilder.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace fs = std::filesystem;
using folivex::test::readText;
using folivex::test::writeText;

namespace {

TEST(JsonTextTest, AnyBytesGiveAValidJsonString) {
    struct Case {
        std::string bytes;
        std::string json;
    } cases[] = {
        {"plain.pdf", "\"plain.pdf\""},
        {"say \"hi\"\\", "\"say \\\"hi\\\"\\\\\""},
        {"tab\tnew\nline\x01\x7f", "\"tab\\tnew\\nline\\u0001\\u007f\""},
        {"caf\xc3\xa9 \xe6\x97\xa5 \xf0\x9f\x93\x84", "\"caf\xc3\xa9 \xe6\x97\xa5 \xf0\x9f\x93\x84\""},
        {"caf\xe9.pdf", "\"caf\\ufffd.pdf\""},          // Latin-1
        {"\xc0\xaf", "\"\\ufffd\\ufffd\""},             // overlong '/'
        {"\xed\xa0\x80", "\"\\ufffd\\ufffd\\ufffd\""},  // a surrogate
        {"end\xe6\x97", "\"end\\ufffd\\ufffd\""},       // cut short
    };
    for (const Case& c : cases) EXPECT_EQ(folivex::cli::jsonString(c.bytes), c.json) << c.json;
    EXPECT_EQ(folivex::cli::hexBytes("caf\xe9"), "636166e9");
}

class BatchRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An empty file is enough, but it must exist: converter() names it with --settings.
        writeText(folder.file("Settings.ini"), "");
        fs::create_directory(folder.file("pdfs"));
        fs::create_directory(folder.file("pdfs/a folder"));
        // docN.pdf has N pages, so a report line that gives one file's page count to another is
        // noticed.
        for (int pages = 1; pages <= 5; ++pages) {
            folivex::testing::PdfBuilder pdf;
            for (int page = 1; page <= pages; ++page)
                pdf.addPage("BT /F1 24 Tf 72 700 Td (Page " + std::to_string(page) + ") Tj ET");
            pdf.write(pdfPath(pages));
        }
    }

    std::string pdfPath(int pages) const { return folder.file("pdfs/doc" + std::to_string(pages) + ".pdf"); }
    // The paths go into the shell command unquoted, so the scratch folder's own path must hold no
    // spaces. Converters started from the same command share one report file and one output
    // folder.
    std::string converter() const {
        return std::string(FOLIVEX_BINARY_DIR) + "/folivex-convert --settings=" + folder.file("Settings.ini") +
               " -q --threads=1 --report=" + folder.file("report.jsonl") + " -o " + folder.file("out");
    }

    // The list every batch test converts: five PDFs and the names that
    // cannot be converted, each with what the report must say of it.
    std::map<std::string, std::string> writeList(char end) {
        std::map<std::string, std::string> expected;
        std::string list;
        auto add = [&](const std::string& name, const std::string& outcome) {
            // The end character follows each name rather than standing between names, so one more
            // of them at the end of the list makes an empty name.
            list += name + end;
            expected[name] = outcome;
        };
        for (int pages = 1; pages <= 5; ++pages)
            add(pdfPath(pages), "\"exit_status\": 0, \"pages_written\": " + std::to_string(pages) + ",");
        add(folder.file("pdfs/missing.pdf"), "\"exit_status\": 1, \"pages_written\": 0,");
        add(folder.file("pdfs/a folder"), "\"exit_status\": 1, \"pages_written\": 0,");
        // This file is never created. Its name is not valid UTF-8, which makes the report deal
        // with bytes that JSON cannot carry.
        add(folder.file("pdfs/caf\xe9.pdf"), "\"exit_status\": 1, \"pages_written\": 0,");
        list += end;  // an empty name
        writeText(folder.file("list"), list);
        return expected;
    }

    int shell(const std::string& command) {
        // Running inside the scratch folder lets the tests name list and report.jsonl without a
        // path. If cd fails, the command is not run and the status is that of cd.
        int status = std::system(("cd " + folder.path() + " && " + command).c_str());
        // A shell ended by a signal has no exit status; -1 cannot be mistaken for one.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Every name has one report line saying what it must, the empty one
    // too, and the whole report is valid JSON in valid UTF-8.
    void expectReport(const std::map<std::string, std::string>& expected) {
        std::istringstream report(readText(folder.file("report.jsonl")));
        std::map<std::string, int> linesOf;
        int emptyNames = 0;
        for (std::string line; std::getline(report, line);) {
            // Position 1 is just after the opening brace, so the path must be the first field. The
            // empty name is counted apart because expected has no entry for it.
            if (line.find("\"path\": \"\"") == 1) {
                ++emptyNames;
                EXPECT_NE(line.find("empty name"), std::string::npos) << line;
                continue;
            }
            bool known = false;
            for (const auto& [name, outcome] : expected) {
                // The match must start the line and take in the closing quote and comma, so a name
                // that merely begins like another does not match.
                if (line.find("{\"path\": " + folivex::cli::jsonString(name) + ",") != 0) continue;
                known = true;
                ++linesOf[name];
                EXPECT_NE(line.find(outcome), std::string::npos) << line;
                EXPECT_NE(line.find("\"seconds\": "), std::string::npos) << line;
            }
            EXPECT_TRUE(known) << line;
        }
        EXPECT_EQ(emptyNames, 1);
        // Indexing linesOf gives 0 for a name never seen, so a missing line fails here just as a
        // repeated one does.
        for (const auto& [name, outcome] : expected) EXPECT_EQ(linesOf[name], 1) << name;
        // The name with the byte e9 cannot be recovered from its path field, so at least one line
        // must carry the bytes in hex.
        EXPECT_NE(readText(folder.file("report.jsonl")).find("\"path_hex\": \""), std::string::npos);
        // Python stops with an exception, and so a nonzero status, at the first line that is not
        // JSON or not UTF-8.
        EXPECT_EQ(shell("python3 -c 'import json,sys; [json.loads(l) for l in open(sys.argv[1], encoding=\"utf-8\")]' "
                        "report.jsonl"),
                  0);
    }

    folivex::test::ScratchFolder folder;
};

TEST_F(BatchRunTest, ListFromStandardInputReportsEveryName) {
    std::map<std::string, std::string> expected = writeList('\0');
    // The status is 1 although five files convert, because the list also holds names that cannot
    // be.
    EXPECT_EQ(shell(converter() + "  --files-from=- --null < list >/dev/null 2>&1"), 1);
    expectReport(expected);
    EXPECT_TRUE(fs::exists(folder.file("out/doc5/pg_0005.htm")));
}

TEST_F(BatchRunTest, GnuParallelSpreadsTheListAndEveryFileIsReported) {
    if (shell("command -v parallel >/dev/null") != 0) GTEST_SKIP() << "GNU parallel is not installed";
    std::map<std::string, std::string> expected = writeList('\n');
    // Three names per converter, two converters at a time; parallel exits
    // with the number of converters that failed.
    int failed =
        shell("parallel --will-cite --pipe -N 3 -j 2 " + converter() + " --files-from=- < list >/dev/null 2>&1");
    // The nine names, the empty one included, fall into groups of three: doc1 to doc3, then doc4,
    // doc5 and missing.pdf, then the folder, the Latin-1 name and the empty name. Groups with a
    // bad name make their converter fail.
    EXPECT_GE(failed, 1);
    // The lines of all the converters must be in the one report, none lost or overwritten by
    // another that ran at the same time.
    expectReport(expected);
    for (int pages = 1; pages <= 5; ++pages)
        EXPECT_TRUE(
            fs::exists(folder.file("out/doc" + std::to_string(pages) + "/pg_000" + std::to_string(pages) + ".htm")));
}

}  // namespace
