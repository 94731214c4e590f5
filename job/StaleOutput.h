// Files an earlier conversion left in the output folder that this one did
// not write again: page files and page images beyond the new page count, or
// in a format the new run does not use.
#pragma once

#include <string>

namespace folivex::job {

// What the run wrote: page files pg_0001 to pg_<pageCount> with the ".htm"
// extension when `pageFiles`, and images with `imageExtension` (null: none).
struct WrittenOutput {
    int pageCount = 0;
    bool pageFiles = true;
    const char* imageExtension = nullptr;
};

// True for names the converter gives page files and page images: "pg_",
// four or more digits, and ".htm", ".png", ".jpg", ".bmp" or ".gif".
bool isPageOutputName(const std::string& name);

// Deletes the regular files of `folder` of the converter's page naming that
// `written` does not include. Nothing else in the folder is touched.
// Answers how many were removed.
int removeStaleOutput(const std::string& folder, const WrittenOutput& written);

}  // namespace folivex::job
