/*
 * Finds the PDF header mark near the start of a file and parses the number behind it. The file
 * reader loads just enough bytes and passes them to the in-memory version, so both follow the same
 * rules.
 */
#include "engine/HeaderVersion.h"

#include <charconv>
#include <cstdio>
#include <memory>
#include <string_view>

namespace folivex::engine {

namespace {

constexpr size_t HeaderSearchBytes = 1024;
constexpr std::string_view HeaderMark = "%PDF-";

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

float readHeaderVersion(const std::string& fileName) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(fileName.c_str(), "rb"));
    if (!file) return 0;
    // A few bytes more than the searched ones, for a number after a mark
    // that ends right at the limit.
    char buffer[HeaderSearchBytes + 16];
    size_t got = std::fread(buffer, 1, sizeof buffer, file.get());
    return headerVersionOf(std::string_view(buffer, got));
}

float headerVersionOf(std::string_view fileBytes) {
    std::string_view head = fileBytes.substr(0, HeaderSearchBytes + 16);
    size_t at = head.find(HeaderMark);
    // The whole mark must lie within the limit, so it can start at byte 1019 at the latest.
    if (at == std::string_view::npos || at + HeaderMark.size() > HeaderSearchBytes) return 0;
    std::string_view rest = head.substr(at + HeaderMark.size());
    size_t length = 0;
    while (length < rest.size() && length < 8 &&
           ((rest[length] >= '0' && rest[length] <= '9') || rest[length] == '.')) {
        ++length;
    }
    float version = 0;
    // Parsing stops at a second dot, so "1.4.2" gives 1.4; with no digits it reports an error and
    // the result is 0.
    auto [end, error] = std::from_chars(rest.data(), rest.data() + length, version, std::chars_format::fixed);
    if (error != std::errc()) return 0;
    return version;
}

}  // namespace folivex::engine
