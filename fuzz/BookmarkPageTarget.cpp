// Outline items (levels, pages and titles as bytes) -> the bookmark page.
// Its script is read back with the escaping rules the writer promises: every
// string closes where it should, holds no character that could end the
// script element or the line, and decodes to the title it was made from;
// every line builds the tree from folders already made.
#include "FuzzCheck.h"
#include "FuzzInput.h"

#include "job/BookmarkPageText.h"
#include "job/BookmarkTreeScript.h"
#include "job/TextEscaping.h"
#include "html/HtmlEscape.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace folivex;

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Reads the double-quoted script string at text[at] (the opening quote) and
// moves `at` past its closing quote; none when the string is not one the
// writer's rules make.
std::optional<std::string> readScriptString(const std::string& text, size_t& at) {
    if (at >= text.size() || text[at] != '"') return std::nullopt;
    std::string value;
    for (size_t i = at + 1; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '"') {
            at = i + 1;
            return value;
        }
        if (c < 0x20 || c == 0x7F || c == '<' || c == '>') return std::nullopt;
        if (c == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
            (static_cast<unsigned char>(text[i + 2]) & 0xFE) == 0xA8)
            return std::nullopt;  // a raw line separator ends a script line
        if (c != '\\') {
            value += char(c);
            continue;
        }
        if (i + 1 >= text.size()) return std::nullopt;
        char kind = text[++i];
        if (kind == '\\') {
            value += '\\';
        } else if (kind == 'x' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            value += char(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else if (kind == 'u' && text.compare(i + 1, 4, "2028") == 0) {
            value += "\xE2\x80\xA8";
            i += 4;
        } else if (kind == 'u' && text.compare(i + 1, 4, "2029") == 0) {
            value += "\xE2\x80\xA9";
            i += 4;
        } else {
            return std::nullopt;
        }
    }
    return std::nullopt;  // never closed
}

bool skip(const std::string& text, size_t& at, const std::string& expected) {
    if (text.compare(at, expected.size(), expected) != 0) return false;
    at += expected.size();
    return true;
}

// Digits at `at`, as a number (no sign).
std::optional<long> readNumber(const std::string& text, size_t& at) {
    size_t start = at;
    long value = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9' && at - start < 12)
        value = value * 10 + (text[at++] - '0');
    if (at == start) return std::nullopt;
    return value;
}

// One data line, from `at` up to its line end. Answers the level it adds a
// folder at (or -1 for an entry) and checks the title and the folder used.
void checkItemLine(const std::string& text, size_t& at, const std::string& expectedTitle, int& deepestFolder) {
    bool folder = text.compare(at, 4, "root") == 0;
    std::optional<long> made, parent;
    if (folder) {
        at += 4;
        made = readNumber(text, at);
        FUZZ_CHECK(made && skip(text, at, " = insFld(root"));
        parent = readNumber(text, at);
        FUZZ_CHECK(parent && *made == *parent + 1 && skip(text, at, ", gFld("));
    } else {
        FUZZ_CHECK(skip(text, at, "insDoc(root"));
        parent = readNumber(text, at);
        FUZZ_CHECK(parent && skip(text, at, ", gLnk(2,"));
    }
    FUZZ_CHECK(*parent <= deepestFolder);  // the folder it goes into exists
    std::optional<std::string> title = readScriptString(text, at);
    FUZZ_CHECK(title && *title == expectedTitle);
    FUZZ_CHECK(skip(text, at, ", "));
    std::optional<std::string> page = readScriptString(text, at);
    FUZZ_CHECK(page && !page->empty() && page->find_first_not_of("0123456789") == std::string::npos);
    FUZZ_CHECK(skip(text, at, folder ? "))\n" : "))\n"));
    deepestFolder = folder ? int(*made) : int(*parent);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::FuzzInput input(data, size);
    std::string documentTitle = input.text(48);
    int start = input.word() % 2000 - 500;
    std::vector<job::OutlineItem> items;
    while (!input.empty() && items.size() < 64) {
        job::OutlineItem item;
        item.level = input.signedByte();
        item.page = int16_t(input.word());
        item.title = input.text(48);
        items.push_back(item);
    }
    job::ConvertOptions options;
    std::string page = job::bookmarkPageText(items, documentTitle, start, options);

    std::string lead = job::bookmarkTreeScript() + "<script>\nroot0 = gFld(";
    size_t at = page.find(lead);
    FUZZ_CHECK(at != std::string::npos);
    at += lead.size();
    std::optional<std::string> title = readScriptString(page, at);
    FUZZ_CHECK(title && *title == html::escapeHtml(documentTitle));
    FUZZ_CHECK(skip(page, at, ", \"\")\n"));
    if (items.empty()) {
        FUZZ_CHECK(skip(page, at, "root0 = gFld(\"Your pdf file doesn't contain bookmarks\", \"\")\n"));
    } else {
        int deepestFolder = 0;
        for (const job::OutlineItem& item : items)
            checkItemLine(page, at, job::escapeOutlineTitle(item.title), deepestFolder);
    }
    FUZZ_CHECK(skip(page, at, "</script><script>initializeDocument()</script></head>\n"));
    return 0;
}
