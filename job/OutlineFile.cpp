/*
 * Turns outline text into a flat list of bookmarks, each carrying its nesting depth as a number.
 * The file reader loads the whole file and hands it to the text reader, which cuts it into bounded
 * pieces for the line parser. Pieces the parser turns down add nothing, so blank lines leave no
 * entry.
 */
#include "job/OutlineFile.h"

#include "job/TextEscaping.h"
#include "platform/NumberText.h"

#include <cstdint>
#include <fstream>
#include <iterator>

namespace folivex::job {

namespace {

constexpr size_t pieceLimit = 4095;
constexpr std::string_view separator = "<>,";

std::string withoutLineBreaks(std::string_view line) {
    std::string text;
    text.reserve(line.size());
    for (char c : line)
        if (c != '\r' && c != '\n') text += c;
    return text;
}

size_t leadingTabs(const std::string& text) {
    size_t count = 0;
    while (count < text.size() && text[count] == '\t') ++count;
    return count;
}

// A missing separator or an empty field counts as page 1. The view may point into `line`, which
// must outlive it.
std::string_view pageTextOf(const std::string& line, size_t separatorAt) {
    if (separatorAt == std::string::npos) return "1";
    size_t from = separatorAt + separator.size();
    size_t to = line.find(',', from);
    std::string_view stretch =
        std::string_view(line).substr(from, to == std::string::npos ? std::string::npos : to - from);
    return stretch.empty() ? std::string_view("1") : stretch;
}

}  // namespace

bool parseOutlineLine(std::string_view rawLine, OutlineItem& item) {
    std::string line = withoutLineBreaks(rawLine);
    if (line.empty()) return false;
    // "\t\tIntro<>,12,0" gives level 2, the title "Intro" and the page text "12".
    size_t separatorAt = line.find(separator);
    size_t tabs = leadingTabs(line);
    std::string title = line.substr(0, separatorAt);
    title.erase(0, std::min(tabs, title.size()));
    item.level = tabs > INT32_MAX ? INT32_MAX : static_cast<int>(tabs);
    item.page = platform::leadingInteger(pageTextOf(line, separatorAt));
    item.title = escapeOutlineTitle(title);
    return true;
}

int readOutlineText(std::string_view content, std::vector<OutlineItem>& items) {
    items.clear();
    size_t at = 0;
    while (at < content.size()) {
        size_t lineEnd = content.find('\n', at);
        size_t pieceEnd = lineEnd == std::string::npos ? content.size() : lineEnd + 1;
        // A line of 5000 bytes and its line feed gives pieces of 4095 and 906 bytes; a piece
        // without the separator gets page 1.
        if (pieceEnd - at > pieceLimit) pieceEnd = at + pieceLimit;
        OutlineItem item;
        if (parseOutlineLine(content.substr(at, pieceEnd - at), item)) items.push_back(std::move(item));
        at = pieceEnd;
    }
    return static_cast<int>(items.size());
}

int readOutlineFile(const std::string& path, std::vector<OutlineItem>& items) {
    // Cleared before opening, so a file that cannot be opened leaves no old bookmarks behind.
    items.clear();
    std::ifstream file(path, std::ios::binary);
    if (!file) return 0;
    std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return readOutlineText(content, items);
}

}  // namespace folivex::job
