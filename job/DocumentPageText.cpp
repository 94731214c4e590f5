#include "job/DocumentPageText.h"

#include "job/TextEscaping.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>

namespace folivex::job {

namespace {

constexpr char byteOrderMark[] = "\xEF\xBB\xBF";

}  // namespace

std::string pageFilePath(const std::string& folder, const std::string& name) {
    if (folder.empty() || folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

bool writePageFile(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    if (!text.empty()) file << byteOrderMark << text;
    file.close();
    return !file.fail();
}

std::string keywordsElement(const std::string& keywords) {
    if (keywords.empty()) return {};
    return "\n<meta name=\"keywords\" content=\"" + escapeHtml(keywords) + "\">\n";
}

int pageCountOf(int start, int end) {
    int64_t count = static_cast<int64_t>(end) - start + 1;
    return count < 0 ? 0 : static_cast<int>(std::min<int64_t>(count, INT32_MAX));
}

std::string pageFileName(int pageNumber) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04d", pageNumber);
    return std::string("pg_") + digits + ".htm";
}

}  // namespace folivex::job
