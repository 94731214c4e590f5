/*
 * Clears an output folder of numbered pages and images that the latest run did not write. Each
 * entry's name is parsed into number and extension and compared with the run's output; stale
 * regular files are collected and deleted together at the end. A name that does not parse is left
 * alone.
 */
#include "job/StaleOutput.h"

#include "platform/FileOperations.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace folivex::job {

namespace {

constexpr std::string_view Prefix = "pg_";
constexpr std::string_view PageExtension = ".htm";
constexpr std::array<std::string_view, 5> Extensions = {".htm", ".png", ".jpg", ".bmp", ".gif"};
constexpr size_t MinDigits = 4;

struct PageOutputName {
    long long number = 0;
    std::string_view extension;
};

bool parsePageOutputName(std::string_view name, PageOutputName& parsed) {
    if (!name.starts_with(Prefix)) return false;
    size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return false;
    // The prefix holds no dot, so `dot` is at least its length and the subtraction cannot wrap.
    std::string_view digits = name.substr(Prefix.size(), dot - Prefix.size());
    // Twelve digits at most keep the number well within long long.
    if (digits.size() < MinDigits || digits.size() > 12) return false;
    for (char c : digits)
        if (c < '0' || c > '9') return false;
    std::string_view extension = name.substr(dot);
    bool known = false;
    for (std::string_view candidate : Extensions) known = known || extension == candidate;
    if (!known) return false;
    parsed = {std::atoll(std::string(digits).c_str()), extension};
    return true;
}

bool wasWritten(const PageOutputName& name, const WrittenOutput& written) {
    // With pageCount 12, pg_0013.htm and pg_0000.htm both count as not written.
    if (name.number < 1 || name.number > written.pageCount) return false;
    if (name.extension == PageExtension) return written.pageFiles;
    return written.imageExtension != nullptr && name.extension == written.imageExtension;
}

}  // namespace

bool isPageOutputName(const std::string& name) {
    PageOutputName parsed;
    return parsePageOutputName(name, parsed);
}

int removeStaleOutput(const std::string& folder, const WrittenOutput& written) {
    std::vector<std::string> stale;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        PageOutputName name;
        // The parsed extension is a view into the temporary name string, which lives only to the
        // end of this condition, so wasWritten has to be called inside it.
        if (!parsePageOutputName(it->path().filename().string(), name) || wasWritten(name, written)) continue;
        std::error_code typeError;
        // is_regular_file follows links, so links are ruled out first.
        if (it->is_symlink(typeError) || !it->is_regular_file(typeError)) continue;
        // Deleting waits until the walk is over, as changing a folder while iterating leaves it
        // unspecified what the iterator sees.
        stale.push_back(it->path().string());
    }
    return platform::removeFiles(stale);
}

}  // namespace folivex::job
