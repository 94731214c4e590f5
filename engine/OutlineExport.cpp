#include "engine/OutlineExport.h"

#include "engine/GlyphNumbers.h"
#include "engine/OutlineTitle.h"
#include "engine/DestinationPages.h"

#include <poppler/Catalog.h>
#include <poppler/Dict.h>
#include <poppler/goo/GooString.h>
#include <poppler/Link.h>
#include <poppler/Object.h>
#include <poppler/PDFDoc.h>
#include <poppler/XRef.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>

namespace folivex::engine {

namespace {

// Deeper nesting than this is a damaged file; its deeper items are left out.
constexpr int MaxNesting = 256;

// Walks the outline tree and collects one entry per item. A malformed outline
// whose /Next chain or /First nesting comes back to an item already read
// ends there.
class OutlineReader {
public:
    OutlineReader(PDFDoc* document, DestinationPages& destinationPages)
        : document_(document), catalog_(document->getCatalog()), destinationPages_(destinationPages) {}

    std::vector<OutlineEntry> takeEntries() { return std::move(entries_); }

    void readChildren(const Object& node) {
        Object first = node.dictLookup("First");
        Object last = node.dictLookup("Last");
        if (!first.isDict() || !last.isDict() || level_ + 1 >= MaxNesting) return;
        ++level_;
        Object itemRef = node.dictLookupNF("First").copy();
        Object item = std::move(first);
        while (item.isDict() && firstVisit(itemRef)) {
            readItem(item);
            if (hasKey(item, "First") && hasKey(item, "Last")) readChildren(item);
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

    void readItem(const Object& item) {
        OutlineEntry entry;
        entry.level = level_;
        Object title = item.dictLookup("Title");
        if (title.isString()) entry.title = outlineTitleUtf8(title.getString()->toStr());
        if (std::unique_ptr<LinkDest> dest = destinationOf(item)) entry.destination = destinationData(*dest);
        if (!entry.destination) entry.uri = uriOf(item);
        entries_.push_back(std::move(entry));
    }

    static std::optional<std::string> uriOf(const Object& item) {
        Object action = item.dictLookup("A");
        if (!action.isDict() || !action.dictLookup("S").isName("URI")) return std::nullopt;
        Object uri = action.dictLookup("URI");
        if (!uri.isString()) return std::nullopt;
        return uri.getString()->toStr();
    }

    // /Dest (explicit, or a named destination as a string or a name), else
    // the /D of the item's action: explicit, or a name for a GoTo action.
    std::unique_ptr<LinkDest> destinationOf(const Object& item) {
        Object dest = item.dictLookup("Dest");
        if (dest.isArray()) return explicitDestination(dest);
        if (dest.isDict()) return explicitDestination(dest.dictLookup("D"));
        if (isDestinationName(dest)) return namedDestination(dest);
        if (!dest.isNull()) return nullptr;
        Object action = item.dictLookup("A");
        if (!action.isDict()) return nullptr;
        Object target = action.dictLookup("D");
        if (isDestinationName(target) && action.dictLookup("S").isName("GoTo")) return namedDestination(target);
        return explicitDestination(target);
    }

    static bool isDestinationName(const Object& object) { return object.isString() || object.isName(); }

    // Looked up in the catalog's /Dests dictionary, then its /Dests name tree,
    // as link areas do; values may be arrays or dictionaries with /D. A name
    // that is missing, or whose page is not one of the document's, gives none.
    std::unique_ptr<LinkDest> namedDestination(const Object& name) {
        GooString key(name.isString() ? name.getString()->toStr() : std::string(name.getName()));
        std::unique_ptr<LinkDest> dest = catalog_->findDest(&key);
        if (!dest || !dest->isOk()) return nullptr;
        int page = pageOf(*dest);
        if (page < 1 || page > catalog_->getNumPages()) return nullptr;
        return dest;
    }

    static std::unique_ptr<LinkDest> explicitDestination(const Object& array) {
        if (!array.isArray()) return nullptr;
        auto dest = std::make_unique<LinkDest>(array.getArray());
        return dest->isOk() ? std::move(dest) : nullptr;
    }

    int pageOf(const LinkDest& dest) { return destinationPages_.pageOf(dest, *document_); }

    OutlineDestination destinationData(const LinkDest& dest) {
        OutlineDestination data;
        data.page = pageOf(dest);
        data.left = truncToInt32(dest.getLeft());
        data.top = truncToInt32(dest.getTop());
        data.right = truncToInt32(dest.getRight());
        data.bottom = truncToInt32(dest.getBottom());
        data.zoom = truncToInt32(dest.getZoom());
        data.changeLeft = dest.getChangeLeft();
        data.changeTop = dest.getChangeTop();
        data.changeZoom = dest.getChangeZoom();
        return data;
    }

    PDFDoc* document_;
    Catalog* catalog_;
    std::vector<OutlineEntry> entries_;
    int level_ = -1;
    size_t visited_ = 0;
    std::set<Ref> seen_;
    DestinationPages& destinationPages_;
};

std::string hexEscape(unsigned char byte) {
    char text[8];
    std::snprintf(text, sizeof text, "\\x%02x", unsigned(byte));
    return text;
}

// The title as its line holds it. A backslash, a control character (TAB and
// line breaks among them) and a "<" that begins "<>," are written as escapes,
// so that the line's only TABs give its level, its first "<>," is the
// separator and its one line end is its own.
std::string lineTitle(const std::string& title) {
    std::string out;
    out.reserve(title.size());
    for (size_t i = 0; i < title.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(title[i]);
        if (c == '\\') out += "\\\\";
        else if (c == '\t') out += "\\t";
        else if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c < 0x20 || c == 0x7F || title.compare(i, 3, "<>,") == 0) out += hexEscape(c);
        else out += char(c);
    }
    return out;
}

bool hasPositiveCount(const Object& outlines) {
    Object count = outlines.dictLookup("Count");
    return count.isInt() && count.getInt() > 0;
}

}  // namespace

std::vector<OutlineEntry> readOutline(PDFDoc* document, DestinationPages* destinationPages) {
    if (!document || !document->isOk()) return {};
    Catalog* catalog = document->getCatalog();
    XRef* xref = document->getXRef();
    if (!catalog || !catalog->isOk() || !xref) return {};
    Object root = xref->getCatalog();
    if (!root.isDict()) return {};
    Object outlines = root.dictLookup("Outlines");
    if (!outlines.isDict() || !hasPositiveCount(outlines)) return {};
    DestinationPages ownDestinationPages;
    OutlineReader reader(document, destinationPages != nullptr ? *destinationPages : ownDestinationPages);
    reader.readChildren(outlines);
    return reader.takeEntries();
}

std::string outlineLine(const OutlineEntry& entry) {
    std::string line;
    if (entry.title) {
        line.append(size_t(entry.level), '\t');
        line += lineTitle(*entry.title);
    }
    if (const auto& d = entry.destination) {
        char numbers[160];
        std::snprintf(numbers, sizeof numbers, "<>,%d,%d,%d,%d,%d,%d,%d,%d,%d", d->page, d->left, d->top, d->right,
                      d->bottom, d->zoom, d->changeLeft ? 1 : 0, d->changeTop ? 1 : 0, d->changeZoom ? 1 : 0);
        line += numbers;
    }
    line += '\n';
    return line;
}

}  // namespace folivex::engine
