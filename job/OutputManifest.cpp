/*
 * Stores a folder's file names as plain text under a fixed first line, which the reader demands
 * before it takes any name.
 */
#include "job/OutputManifest.h"

#include "platform/AppFolders.h"
#include "platform/AtomicFile.h"

#include <fstream>
#include <string_view>

namespace folivex::job {

namespace {

constexpr std::string_view FirstLine = "folivex output 1";

std::string manifestPath(const std::string& folder) { return platform::withSlash(folder) + OutputManifestFileName; }

}  // namespace

std::vector<std::string> readOutputManifest(const std::string& folder) {
    std::ifstream file(manifestPath(folder));
    std::string line;
    // The read also fails when the file did not open, so a missing manifest ends here too.
    if (!std::getline(file, line) || line != FirstLine) return {};
    std::vector<std::string> names;
    while (std::getline(file, line))
        if (!line.empty()) names.push_back(line);
    return names;
}

platform::Status writeOutputManifest(const std::string& folder, const std::vector<std::string>& names) {
    std::string text(FirstLine);
    text += '\n';
    // An empty `names` still leaves the first line, which reads back as no names.
    for (const std::string& name : names) text += name + '\n';
    return platform::writeFileAtomically(manifestPath(folder), text);
}

}  // namespace folivex::job
