// Where one converted PDF's files go, and the names they get.
#pragma once

#include "html/PageOptions.h"

#include <string>
#include <vector>

namespace folivex::job {

// The PDF's folder (or `outputRoot` when given), then its file name without
// extension, then "/": /docs/report.pdf gives /docs/report/. A relative path
// is taken from the current folder.
std::string outputFolderFor(const std::string& pdfPath, const std::string& outputRoot = {});
// The PDF's file name without its extension.
std::string documentTitleFor(const std::string& pdfPath);
// The page file of `page` in a run starting at `start`: page `start` is
// pg_0001.htm. `basePath` gives the folder and the extension; its name is not used.
std::string pagePathFor(const std::string& basePath, int start, int page);

struct RunResult {
    std::string path;  // empty: nothing to show
    bool isFolder = false;
};
// What a finished run shows: with one converted file its first page (index.htm,
// or pg_0001.htm for pages without frames), with several the output folder
// of the first one.
RunResult resultOfRun(const std::vector<std::string>& convertedPdfs, int runFileCount, const html::PageOptions& options,
                      const std::string& outputRoot = {});

}  // namespace folivex::job
