// Small pieces shared by the document-level page writers: where a page file
// goes, how it is written, the keywords element and colour texts.
#pragma once

#include "platform/ColorText.h"
#include "platform/Result.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace folivex::job {

// How every document-level page starts: a standards-mode document in UTF-8,
// its head open.
inline constexpr std::string_view StandardDocumentStart = "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n";

// The file names of the document-level pages.
inline constexpr char FrameSetFileName[] = "index.htm";
inline constexpr char PageIndexFileName[] = "pg_index.htm";
inline constexpr char NavigationFileName[] = "pg_nav.htm";
inline constexpr char BookmarkFileName[] = "pg_bmark.htm";

// The file `name` inside `folder` (which normally ends with "/").
std::string pageFilePath(const std::string& folder, const std::string& name);

// Writes `text` as it stands to `path`, replacing the file only once the
// whole text went out. A file that holds text starts with the UTF-8 byte
// order mark; empty text leaves an empty file. The failure's message is
// "Create file error [" + path + "]! " and the reason.
platform::Status writePageFile(const std::string& path, const std::string& text);

// "\n<meta name=\"keywords\" content=\"...\">\n" with the keywords escaped
// for the attribute, or nothing when there are no keywords.
std::string keywordsElement(const std::string& keywords);

// "RRGGBB" in upper-case hexadecimal.
using platform::hexColor;

// The number of page files of a converted range, end - start + 1 (0 when
// the range is empty).
int pageCountOf(int start, int end);

// The page file of a page number: "pg_" + at least four digits + ".htm".
std::string pageFileName(int pageNumber);

}  // namespace folivex::job
