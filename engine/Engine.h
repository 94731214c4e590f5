// The engine's document interface: the only door through which the rest of
// the program reads a PDF. Handle based; failures come back as a null
// result, -1 or 0. One document is open at a time: openDocument answers null
// while another is open. The process must hold a platform::ProcessState
// (the PDF library's global state) while documents are open.
#pragma once

#include "engine/PageContent.h"

#include <cstdint>

namespace folivex::engine {

struct PdfDocHandle;

// Passwords may be null or empty (none). resolution: pixels per inch, 1 to
// 7200. Null for a file that is missing, unreadable, not a PDF, locked by a
// password not given, or without any page.
PdfDocHandle* openDocument(const char* fileName, const char* ownerPassword, const char* userPassword,
                           int32_t resolution);
int32_t getPageCount(PdfDocHandle* handle);
// 1 when the outline file was written with at least one item; its path is
// then copied into buffer (at most size - 1 bytes and a terminator).
int32_t getOutlineFile(PdfDocHandle* handle, char* buffer, int32_t size);
PageContent* extractPage(PdfDocHandle* handle, int32_t page);
void freePage(PageContent* page);
// Links of the page most recently extracted; null for any other page.
LinkList* getPageLinks(PdfDocHandle* handle, int32_t page);
void freeLinks(LinkList* links);
void closeDocument(PdfDocHandle* handle);

}  // namespace folivex::engine
