/*
 * Keeps one entry per open sequence, with the "Vertical" answer worked out on push, so later
 * queries need no property list.
 */
#include "engine/MarkedContentStack.h"

#include <poppler/Object.h>
#include <poppler/Dict.h>

namespace folivex::engine {

void MarkedContentStack::push(const char* tag, Dict* properties) {
    Entry entry;
    entry.tag = tag ? tag : "";
    entry.operandCount = properties ? 2 : 1;
    if (properties) {
        Object vertical = properties->lookup("Vertical");
        entry.verticalTrue = vertical.isBool() && vertical.getBool();
    }
    entries_.push_back(std::move(entry));
}

void MarkedContentStack::pop() {
    if (!entries_.empty()) entries_.pop_back();
}

bool MarkedContentStack::marksVerticalText() const {
    // Every open entry counts, not just the innermost: a sequence nested inside the vertical one
    // does not hide it.
    for (const Entry& entry : entries_) {
        if (entry.operandCount == 2 && entry.tag == "PointText" && entry.verticalTrue) return true;
    }
    return false;
}

}  // namespace folivex::engine
