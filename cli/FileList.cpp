/*
 * Reads the whole list into memory, cuts it at every end byte and checks each name on the way. A
 * name with a problem stays in the result among the good ones, so the entry numbers match the
 * places in the list.
 */
#include "cli/FileList.h"

#include "platform/Utf8.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

namespace folivex::cli {

namespace {

std::optional<std::string> readAll(const std::string& source) {
    if (source == "-") return std::string(std::istreambuf_iterator<char>(std::cin), {});
    std::ifstream in(source, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    // An empty file sets the fail bit on `bytes`, not on `in`, so it still counts as read.
    bytes << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return bytes.str();
}

std::string problemOf(const std::string& name) {
    if (name.empty()) return "empty name in the file list";
    if (!platform::isUtf8(name)) return "the name is not UTF-8";
    return {};
}

}  // namespace

std::optional<std::vector<ListedFile>> readFileList(const std::string& source, bool nullSeparated) {
    std::optional<std::string> text = readAll(source);
    if (!text) return std::nullopt;
    const char end = nullSeparated ? '\0' : '\n';
    std::vector<ListedFile> files;
    size_t from = 0;
    // An end byte that closes the text starts no further name: "a\n" gives one entry, "a\n\nb"
    // gives three, the second with a problem.
    while (from < text->size()) {
        size_t stop = text->find(end, from);
        if (stop == std::string::npos) stop = text->size();  // the last name need not be ended
        ListedFile file;
        file.path = text->substr(from, stop - from);
        file.entry = int(files.size()) + 1;
        file.problem = problemOf(file.path);
        files.push_back(std::move(file));
        from = stop + 1;
    }
    return files;
}

}  // namespace folivex::cli
