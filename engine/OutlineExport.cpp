#include "engine/OutlineExport.h"

#include "engine/GlyphNumbers.h"
#include "engine/OutlineTitle.h"
#include "platform/AppFolders.h"

#include <poppler/Catalog.h>
#include <poppler/Link.h>
#include <poppler/Object.h>
#include <poppler/Dict.h>
#include <poppler/PDFDoc.h>
#include <poppler/XRef.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <string>

namespace folivex::engine {

namespace {

constexpr const char* OutlineFileName = "outlines.txt";
// Deeper nesting than this is a damaged file; its deeper items are left out.
constexpr int MaxNesting = 256;

struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};
using OutlineFile = std::unique_ptr<FILE, FileCloser>;

// Walks the outline tree and writes one line per item. A malformed outline
// whose /Next chain or /First nesting comes back to an item already written
// ends there.
class OutlineWriter {
public:
    OutlineWriter(PDFDoc* document, FILE* file) : document_(document), catalog_(document->getCatalog()), file_(file) {}

    void writeChildren(const Object& node) {
        Object first = node.dictLookup("First");
        Object last = node.dictLookup("Last");
        if (!first.isDict() || !last.isDict() || level_ + 1 >= MaxNesting) return;
        ++level_;
        Object itemRef = node.dictLookupNF("First").copy();
        Object item = std::move(first);
        while (item.isDict() && firstVisit(itemRef)) {
            writeItem(item);
            if (hasKey(item, "First") && hasKey(item, "Last")) writeChildren(item);
            itemRef = item.dictLookupNF("Next").copy();
            item = item.dictLookup("Next");
        }
        --level_;
    }

private:
    bool firstVisit(const Object& itemRef) {
        if (++visited_ > maxVisits()) return false;
        if (!itemRef.isRef()) return true;
        return seen_.insert(itemRef.getRef()).second;
    }

    // Direct objects cannot form loops but can still be many; no outline has
    // more items than the file has objects, plus some slack for direct ones.
    size_t maxVisits() const { return size_t(document_->getXRef()->getNumObjects()) * 4 + 1024; }

    static bool hasKey(const Object& dict, const char* key) { return dict.getDict()->hasKey(key); }

    void writeItem(const Object& item) {
        std::string line;
        Object title = item.dictLookup("Title");
        if (title.isString()) {
            line.append(size_t(level_), '\t');
            line += outlineTitleUtf8(title.getString()->toStr());
        }
        if (std::unique_ptr<LinkDest> dest = destinationOf(item)) line += destinationText(*dest);
        line += '\n';
        if (file_) std::fputs(line.c_str(), file_);
    }

    std::unique_ptr<LinkDest> destinationOf(const Object& item) {
        Object dest = item.dictLookup("Dest");
        if (dest.isString()) return catalog_->findDest(dest.getString());
        if (dest.isArray()) return explicitDestination(dest);
        if (dest.isDict()) return explicitDestination(dest.dictLookup("D"));
        if (!dest.isNull()) return nullptr;
        Object action = item.dictLookup("A");
        if (!action.isDict()) return nullptr;
        return explicitDestination(action.dictLookup("D"));
    }

    static std::unique_ptr<LinkDest> explicitDestination(const Object& array) {
        if (!array.isArray()) return nullptr;
        auto dest = std::make_unique<LinkDest>(array.getArray());
        return dest->isOk() ? std::move(dest) : nullptr;
    }

    std::string destinationText(const LinkDest& dest) {
        int page = dest.isPageRef() ? catalog_->findPage(dest.getPageRef()) : dest.getPageNum();
        char numbers[160];
        std::snprintf(numbers, sizeof numbers, "<>,%d,%d,%d,%d,%d,%d,%d,%d,%d", page, truncToInt32(dest.getLeft()),
                      truncToInt32(dest.getTop()), truncToInt32(dest.getRight()), truncToInt32(dest.getBottom()),
                      truncToInt32(dest.getZoom()), dest.getChangeLeft() ? 1 : 0, dest.getChangeTop() ? 1 : 0,
                      dest.getChangeZoom() ? 1 : 0);
        return numbers;
    }

    PDFDoc* document_;
    Catalog* catalog_;
    FILE* file_;
    int level_ = -1;
    size_t visited_ = 0;
    std::set<Ref> seen_;
};

void copyPath(const std::string& path, char* buffer, int32_t size) {
    if (path.size() < size_t(size)) {
        std::memcpy(buffer, path.c_str(), path.size() + 1);
    } else {
        std::memcpy(buffer, path.data(), size_t(size));  // cut to fit, not terminated
    }
}

bool hasPositiveCount(const Object& outlines) {
    Object count = outlines.dictLookup("Count");
    return count.isInt() && count.getInt() > 0;
}

}  // namespace

int32_t exportOutline(PDFDoc* document, char* buffer, int32_t size) {
    if (!document || !document->isOk() || !buffer || size <= 0) return 0;
    Catalog* catalog = document->getCatalog();
    XRef* xref = document->getXRef();
    if (!catalog || !catalog->isOk() || !xref) return 0;
    Object root = xref->getCatalog();
    if (!root.isDict()) return 0;

    std::string path = platform::processTempFolder() + OutlineFileName;
    std::remove(path.c_str());  // a stale file of the previous document goes, whatever follows
    Object outlines = root.dictLookup("Outlines");
    int32_t answer = 0;
    if (outlines.isDict() && hasPositiveCount(outlines)) {
        OutlineFile file(std::fopen(path.c_str(), "w"));
        OutlineWriter(document, file.get()).writeChildren(outlines);
        answer = 1;
    }
    copyPath(path, buffer, size);
    return answer;
}

}  // namespace folivex::engine
