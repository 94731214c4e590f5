/*
 * Derives folders and file names from path text, without looking at whether the files exist. The
 * result of a run is built from the same folder rule as the output itself, so the two agree.
 */
#include "job/OutputPaths.h"

#include "platform/AppFolders.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace folivex::job {

namespace {

fs::path absoluteOf(const std::string& path) {
    std::error_code error;
    fs::path absolute = fs::absolute(path, error);
    // Resolves "." and ".." in the text alone, without following links: /docs/../a/./b.pdf becomes
    // /a/b.pdf.
    return error ? fs::path(path) : absolute.lexically_normal();
}

}  // namespace

std::string outputFolderFor(const std::string& pdfPath, const std::string& outputRoot) {
    fs::path pdf = absoluteOf(pdfPath);
    fs::path root = outputRoot.empty() ? pdf.parent_path() : absoluteOf(outputRoot);
    return platform::withSlash(root.string()) + pdf.stem().string() + "/";
}

std::string documentTitleFor(const std::string& pdfPath) { return fs::path(pdfPath).stem().string(); }

std::string pagePathFor(const std::string& basePath, int start, int page) {
    fs::path base(basePath);
    char number[32];
    // Four digits are a minimum: with start 5, page 7 gives _0003, while the ten-thousandth page
    // gives _10000.
    std::snprintf(number, sizeof number, "_%04d", page - start + 1);
    return platform::withSlash(base.parent_path().string()) + "pg" + number + base.extension().string();
}

RunResult resultOfRun(const std::vector<std::string>& convertedPdfs, int runFileCount, const html::PageOptions& options,
                      const std::string& outputRoot) {
    if (convertedPdfs.empty()) return {};
    std::string folder = outputFolderFor(convertedPdfs.front(), outputRoot);
    // Goes by the number of files in the run, so three files with only one converted still give
    // the folder.
    if (runFileCount > 1) return {folder, true};
    bool pagesWithoutFrames = options.frameStructure == html::FrameStructure::NoFrames &&
                              options.outputMode == html::OutputMode::DocumentsByPages;
    return {folder + (pagesWithoutFrames ? "pg_0001.htm" : "index.htm"), false};
}

}  // namespace folivex::job
