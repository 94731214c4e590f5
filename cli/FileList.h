// --files-from: the names of the files to convert, read from a file or
// from standard input, one a line or each ended by a NUL byte.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace folivex::cli {

struct ListedFile {
    std::string path;
    int entry = 0;        // its place in the list, from 1
    std::string problem;  // why it cannot be converted; empty when it can be tried
};

// The names in `source` ("-": standard input) in their order. A name that
// is empty or not UTF-8 comes with its problem. None when the list cannot
// be read.
std::optional<std::vector<ListedFile>> readFileList(const std::string& source, bool nullSeparated);

}  // namespace folivex::cli
