// Where a document's destinations lead, for links and outline items. The
// PDF library searches its whole page list for each destination that names
// its page by object, and may parse a whole object stream to look up one
// named destination. Here the page list is read once, the first time a page
// is asked for, from the page tree itself where the tree is plain (see
// PageObjects), and each name is looked up once; one index serves all
// readings of one file, from any thread.
#pragma once

#include <poppler/Object.h>

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

class GooString;
class LinkDest;
class PDFDoc;

namespace folivex::engine {

class DestinationPages {
public:
    // The number of the first page whose object is `page`, 0 when no page
    // has it. `document` is the asking thread's reading of the file.
    int32_t numberOf(Ref page, PDFDoc& document);
    // A destination's page: the page its object names, or its page number
    // as the destination gives it.
    int32_t pageOf(const LinkDest& destination, PDFDoc& document);
    // The page the named destination `name` leads to; none when the
    // document does not define the name or its destination is unusable.
    std::optional<int32_t> pageOfName(const GooString& name, PDFDoc& document);

private:
    std::once_flag pagesRead_;
    std::unordered_map<Ref, int32_t> numbers_;
    std::mutex namesMutex_;  // guards names_
    std::unordered_map<std::string, std::optional<int32_t>> names_;
};

}  // namespace folivex::engine
