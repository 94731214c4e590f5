/*
 * Builds the paths, names and small texts of page files and writes them through an atomic replace.
 */
#include "job/DocumentPageText.h"

#include "html/HtmlEscape.h"
#include "platform/AtomicFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace folivex::job {

namespace {

constexpr char byteOrderMark[] = "\xEF\xBB\xBF";

}  // namespace

std::string pageFilePath(const std::string& folder, const std::string& name) {
    // An empty folder gives the bare name; adding "/" there would point at the file system's root.
    if (folder.empty() || folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

platform::Status writePageFile(const std::string& path, const std::string& text) {
    std::string bytes = text.empty() ? std::string() : byteOrderMark + text;
    return platform::writeFileAtomically(path, bytes);
}

std::string keywordsElement(const std::string& keywords) {
    if (keywords.empty()) return {};
    return "\n<meta name=\"keywords\" content=\"" + html::escapeHtml(keywords) + "\">\n";
}

int pageCountOf(int start, int end) {
    // Counted in 64 bits because 0 to INT32_MAX would overflow an int; that count is capped at
    // INT32_MAX, and 5 to 3 gives -1, so 0.
    int64_t count = static_cast<int64_t>(end) - start + 1;
    return count < 0 ? 0 : static_cast<int>(std::min<int64_t>(count, INT32_MAX));
}

std::string pageFileName(int pageNumber) {
    // Sixteen bytes hold any 32-bit int with its sign; 7 becomes 0007 and 12345 keeps its five
    // digits.
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04d", pageNumber);
    return std::string("pg_") + digits + ".htm";
}

}  // namespace folivex::job
