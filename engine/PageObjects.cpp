/*
 * Walks the page tree depth first with its own stack instead of recursion, and collects page
 * references in document order. The stack holds the nodes from the root down to the current one,
 * each with the index of its next kid. Each kid either goes onto the stack as a node or is added
 * to the pages. The first irregularity ends the walk with no result, so a partial list is never
 * returned.
 */
#include "engine/PageObjects.h"

#include <poppler/Dict.h>
#include <poppler/XRef.h>

#include <algorithm>

namespace folivex::engine {

namespace {

// The library refuses more annotations than this on one page.
constexpr int MostAnnotations = 10000;
// A tree may share nodes between branches; it may not make the walk fetch
// far more objects than it has pages.
constexpr int64_t FetchesPerPage = 4;

// A dictionary of type Page counts as a page even when it has Kids; without that type, the lack of
// Kids decides.
bool isPage(const Object& kid) { return kid.isDict("Page") || (kid.isDict() && !kid.getDict()->hasKey("Kids")); }

bool isArrayOfAtMost(const Object& object, int length) { return object.isArray() && object.arrayGetLength() <= length; }

// What the library checks before it accepts a page object.
bool libraryAcceptsPage(const Object& page, XRef& xref) {
    // A reference is accepted as it stands, without looking at what it leads to.
    const Object& contents = page.dictLookupNF("Contents");
    if (!contents.isRef() && !contents.isArray() && !contents.isNull()) return false;
    const Object& annotations = page.dictLookupNF("Annots");
    if (annotations.isNull()) return true;
    if (annotations.isArray()) return isArrayOfAtMost(annotations, MostAnnotations);
    if (!annotations.isRef()) return false;
    Object resolved = annotations.fetch(&xref);
    return !resolved.isArray() || isArrayOfAtMost(resolved, MostAnnotations);
}

class PageTreeWalk {
public:
    // The allowance is spent by kids visited: 10 pages allow 4 * 10 + 64 = 104. The 64 leaves
    // small documents room for their inner nodes.
    PageTreeWalk(XRef& xref, int32_t pageCount)
        : xref_(xref), pageCount_(pageCount), fetchesLeft_(FetchesPerPage * pageCount + 64) {}

    std::optional<std::vector<Ref>> run() {
        Object catalog = xref_.getCatalog();
        if (!catalog.isDict() || pageCount_ < 1) return std::nullopt;
        const Object& root = catalog.dictLookupNF("Pages");
        if (!root.isRef() || !enterNode(root.getRef())) return std::nullopt;
        while (!path_.empty()) {
            Node& node = path_.back();
            // A node with an empty Kids array is dropped here at once and adds no pages.
            if (node.next == node.kids.arrayGetLength()) {
                path_.pop_back();
                continue;
            }
            // visitKid may grow path_ and so move its nodes. The index is therefore advanced
            // before the call, and node is not used after it.
            Object kid = node.kids.arrayGetNF(node.next++).copy();
            if (!visitKid(kid)) return std::nullopt;
        }
        // Only too few pages can be found here; visitKid has already refused one too many.
        if (int64_t(pages_.size()) != pageCount_) return std::nullopt;
        return std::move(pages_);
    }

private:
    struct Node {
        int objectNumber;
        Object kids;
        int next = 0;
    };

    bool visitKid(const Object& kid) {
        // The ancestor test stops cycles. A node shared by two branches passes it and is walked
        // twice, which the allowance keeps in bounds.
        if (!kid.isRef() || isAncestor(kid.getRefNum()) || --fetchesLeft_ < 0) return false;
        Object object = xref_.fetch(kid.getRef());
        if (!object.isDict()) return false;
        if (!isPage(object)) return enterNode(kid.getRef(), std::move(object));
        if (!libraryAcceptsPage(object, xref_) || int64_t(pages_.size()) >= pageCount_) return false;
        pages_.push_back(kid.getRef());
        return true;
    }

    bool enterNode(Ref ref) {
        Object object = xref_.fetch(ref);
        return object.isDict() && enterNode(ref, std::move(object));
    }

    bool enterNode(Ref ref, Object node) {
        Object kids = node.dictLookup("Kids");
        if (!kids.isArray()) return false;
        path_.push_back(Node{ref.num, std::move(kids)});
        return true;
    }

    bool isAncestor(int objectNumber) const {
        return std::any_of(path_.begin(), path_.end(),
                           [objectNumber](const Node& node) { return node.objectNumber == objectNumber; });
    }

    XRef& xref_;
    const int32_t pageCount_;
    int64_t fetchesLeft_;
    std::vector<Node> path_;
    std::vector<Ref> pages_;
};

}  // namespace

std::optional<std::vector<Ref>> readPageObjects(XRef& xref, int32_t pageCount) {
    return PageTreeWalk(xref, pageCount).run();
}

}  // namespace folivex::engine
