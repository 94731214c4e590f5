/*
 * Derives output paths from a PDF's path, creating nothing on disk. The path is made absolute and
 * its stem names the folder, or a numbered fallback does when the stem is unfit. The result shown
 * after a run comes from the same folder rule, so it needs the output root the run used.
 */
#include "job/OutputPaths.h"

#include "job/OutputFolderLock.h"
#include "job/OutputManifest.h"
#include "platform/AppFolders.h"

#include <cstdio>
#include <filesystem>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace folivex::job {

namespace {

// Gives the path back unchanged when it cannot be made absolute; otherwise "." and ".." are folded
// by text alone, without following links.
fs::path absoluteOf(const std::string& path) {
    std::error_code error;
    fs::path absolute = fs::absolute(path, error);
    return error ? fs::path(path) : absolute.lexically_normal();
}

constexpr size_t LongestName = 255;
constexpr char SafeName[] = "pdf";

bool isPlainName(const std::string& name) {
    // The length 2 is needed: without it the view would end before the NUL byte.
    return !name.empty() && name != "." && name != ".." && name.size() <= LongestName &&
           name.find_first_of(std::string_view("/\0", 2)) == std::string::npos;
}

// A folder of that name is missing, or one of ours (it holds our lock file
// or manifest). A name that cannot be looked at is taken as it is: making
// the folder reports what is wrong.
bool freeOrOurs(const std::string& folder) {
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0) return true;
    // lstat does not follow links, so a link to a folder counts as taken.
    if (!S_ISDIR(info.st_mode)) return false;
    return ::access((folder + "/" + OutputFolderLockFileName).c_str(), F_OK) == 0 ||
           ::access((folder + "/" + OutputManifestFileName).c_str(), F_OK) == 0;
}

std::string safeFolderIn(const std::string& root) {
    std::string folder = root + SafeName;
    // With a plain file at "pdf" and nothing at "pdf-2", the loop stops at "pdf-2".
    for (int number = 2; !freeOrOurs(folder); ++number) folder = root + SafeName + "-" + std::to_string(number);
    return folder;
}

}  // namespace

std::string outputFolderFor(const std::string& pdfPath, const std::string& outputRoot) {
    fs::path pdf = absoluteOf(pdfPath);
    std::string root = platform::withSlash((outputRoot.empty() ? pdf.parent_path() : absoluteOf(outputRoot)).string());
    std::string name = pdf.stem().string();
    return (isPlainName(name) ? root + name : safeFolderIn(root)) + "/";
}

std::string documentTitleFor(const std::string& pdfPath) { return fs::path(pdfPath).stem().string(); }

std::string pagePathFor(const std::string& basePath, int start, int page) {
    fs::path base(basePath);
    char number[32];
    // In a run starting at 5, page 7 gives "_0003"; numbers above 9999 just grow wider.
    std::snprintf(number, sizeof number, "_%04d", page - start + 1);
    return platform::withSlash(base.parent_path().string()) + "pg" + number + base.extension().string();
}

RunResult resultOfRun(const std::vector<std::string>& convertedPdfs, int runFileCount, const html::PageOptions& options,
                      const std::string& outputRoot) {
    if (convertedPdfs.empty()) return {};
    std::string folder = outputFolderFor(convertedPdfs.front(), outputRoot);
    // Goes by `runFileCount`, not by the converted files: one converted PDF out of three still
    // shows the folder.
    if (runFileCount > 1) return {folder, true};
    bool pagesWithoutFrames = options.frameStructure == html::FrameStructure::NoFrames &&
                              options.outputMode == html::OutputMode::DocumentsByPages;
    return {folder + (pagesWithoutFrames ? "pg_0001.htm" : "index.htm"), false};
}

}  // namespace folivex::job
