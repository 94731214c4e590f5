// Every corpus document opens (with its password) and has the page count the
// manifest lists; the ones no reader can open are refused.
#include "engine/EngineFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace folivex::engine;
using namespace folivex::testing;

namespace {

struct ManifestRow {
    std::string file;
    std::string pages;     // "-" when the document cannot be opened
    std::string password;  // "-" or "user=... owner=..."
};

// Columns are separated by tabs, and a line with fewer than five is dropped without notice. A tab
// at the end of a line starts no further column, so an empty fifth field would lose the row; "-"
// fills it instead. A missing file gives no rows.
std::vector<ManifestRow> readManifest(const std::string& path) {
    std::vector<ManifestRow> rows;
    std::ifstream manifest(path);
    std::string line;
    std::getline(manifest, line);  // column names
    while (std::getline(manifest, line)) {
        std::vector<std::string> columns;
        std::stringstream fields(line);
        for (std::string field; std::getline(fields, field, '\t');) columns.push_back(field);
        if (columns.size() >= 5) rows.push_back({columns[0], columns[2], columns[4]});
    }
    return rows;
}

// The value runs to the next space or the end: in "user=abc owner=x" the space is at 8, so 8-0-5 =
// 3 characters are taken. Without "user=" the result is empty.
std::string userPassword(const std::string& passwords) {
    size_t at = passwords.find("user=");
    if (at == std::string::npos) return {};
    size_t end = passwords.find(' ', at);
    return passwords.substr(at + 5, end == std::string::npos ? std::string::npos : end - at - 5);
}

}  // namespace

TEST(CorpusPageCountTest, PageCountsMatchTheManifest) {
    const char* fromEnvironment = std::getenv("FOLIVEX_CORPUS_DIR");
    // A variable that is set but empty counts as unset, and the path built in is used.
    const std::string corpus = fromEnvironment != nullptr && *fromEnvironment ? fromEnvironment : FOLIVEX_CORPUS_DIR;
    if (!std::filesystem::exists(corpus + "/MANIFEST.tsv")) GTEST_SKIP() << "no corpus at " << corpus;
    std::vector<ManifestRow> rows = readManifest(corpus + "/MANIFEST.tsv");
    ASSERT_FALSE(rows.empty());
    for (const ManifestRow& row : rows) {
        SCOPED_TRACE(row.file);
        std::string password = userPassword(row.password);
        DocumentPtr document = openFixture(corpus + "/" + row.file, 72, "", password);
        if (row.pages == "-") {
            EXPECT_EQ(document, nullptr);
            continue;
        }
        ASSERT_TRUE(document);
        EXPECT_EQ(std::to_string(document->pageCount()), row.pages);
        // Rows without a user password are left out, since their first opening already went
        // without one.
        if (!password.empty()) {
            document.reset();
            EXPECT_EQ(openFixture(corpus + "/" + row.file), nullptr) << "opens without its password";
        }
    }
}
