// Files an earlier conversion left in the output folder that this one does
// not write again: page files and page images beyond the new page count, in
// a format the new run does not use, or page files where the new run writes
// the single document.
//
// Only files a conversion of ours wrote are ever deleted: each run lists the
// names it leaves in the folder's manifest (OutputManifest.h), and a later
// run deletes only names listed there that it does not keep, and only when
// they are regular files of the converter's own naming (the document pages,
// pg_NNNN page files and images). A user's file that no manifest names is
// never touched. A folder converted before the manifest existed has none, so
// nothing is deleted there.
#pragma once

#include "platform/Result.h"

#include <string>

namespace folivex::job {

// What the run writes: the document pages, page files pg_0001 to
// pg_<pageCount> with the ".htm" extension when `pageFiles`, and images with
// `imageExtension` (null: none). Without page files the run makes the
// single document: of the document pages it keeps only index.htm.
struct WrittenOutput {
    int pageCount = 0;
    bool pageFiles = true;
    const char* imageExtension = nullptr;
};

// True for names the converter gives page files and page images: "pg_",
// four or more digits, and ".htm", ".png", ".jpg", ".bmp" or ".gif".
bool isPageOutputName(const std::string& name);

// Lists in the manifest, before the run writes into `folder`, what it is
// going to write besides what an earlier run listed, so that the files of a
// run stopped half way are known as ours.
platform::Status recordOutputToCome(const std::string& folder, const WrittenOutput& written);

// Deletes the files the manifest lists that the run does not keep, then
// lists what it keeps (and what could not be deleted).
platform::Status removeStaleOutput(const std::string& folder, const WrittenOutput& written);

}  // namespace folivex::job
