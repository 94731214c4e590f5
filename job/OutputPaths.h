// Where one converted PDF's files go, and the names they get.
#pragma once

#include "html/PageOptions.h"

#include <string>
#include <vector>

namespace folivex::job {

// The PDF's folder (or `outputRoot` when given), then its file name without
// extension, then "/": /docs/report.pdf gives /docs/report/. A relative path
// is taken from the current folder.
//
// The name without extension is the folder's name only when it is a plain
// name: not empty, not "." or "..", without "/" or a NUL byte and at most
// 255 bytes long. Any other gives "pdf", or "pdf-2", "pdf-3" ... when that
// name is taken by anything but an output folder of ours (a folder holding
// our lock file or manifest): /docs/...pdf gives /docs/pdf/. The answer only
// looks at the file system and never changes it, so the converter, the
// folder-busy test of parallel runs and the reports all get the same folder
// as long as the folders they look at stay as they are.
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
