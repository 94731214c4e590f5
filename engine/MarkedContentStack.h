// The open marked-content sequences (BDC/BMC ... EMC) as the interpreter
// reports them. The stack is never reset between pages: a sequence left
// open on one page stays open for every later page of the document.
#pragma once

#include <string>
#include <vector>

class Dict;

namespace folivex::engine {

class MarkedContentStack {
public:
    // `properties` is the inline property list of BDC, null for BMC.
    void push(const char* tag, Dict* properties);
    // Closes the most recent sequence; nothing when none is open.
    void pop();
    // True when an open sequence is tagged "PointText" with a property list
    // whose "Vertical" entry is the boolean true.
    bool marksVerticalText() const;
    size_t depth() const { return entries_.size(); }

private:
    // What is kept of one operator's operands. The property list itself is
    // not kept: it belongs to a document that may be closed before the
    // sequence ends.
    struct Entry {
        int operandCount = 1;
        std::string tag;
        bool verticalTrue = false;
    };
    std::vector<Entry> entries_;
};

}  // namespace folivex::engine
