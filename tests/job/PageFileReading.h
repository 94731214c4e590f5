// Reading back the pages the document-level writers make.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

namespace folivex::testing {

// Binary mode keeps the bytes exact; a file that cannot be opened reads as an empty string.
inline std::string readWholeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

inline bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Skips past each match, so overlaps are not counted: "aa" occurs twice in "aaaa". The part must
// not be empty, or the search would never advance.
inline size_t countOf(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

constexpr char byteOrderMark[] = "\xEF\xBB\xBF";

}  // namespace folivex::testing
