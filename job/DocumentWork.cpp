/*
 * Puts a description of work into a message, reads it back on the other side, and works out where
 * a document is taken up again after its worker was lost. The message names none of its fields:
 * encodeWork and decodeWork go through the same values in the same order, so a field added to one
 * belongs at the same place in the other. Reading checks at the end, by whole(), that the message
 * held all that was asked of it. resumptionAfter builds on the previous resumption, so pages left
 * out earlier stay left out.
 */
#include "job/DocumentWork.h"

#include "job/OptionCatalogue.h"

#include <algorithm>
#include <limits>

namespace folivex::job {

namespace {

// These numbers go over the channel, so both processes must agree on them. A new shape needs a
// branch in encodeOptions and in decodeOptions.
enum class ValueTag : int64_t { Number, Text, Colour };

// Every option the catalogue holds a value for, in catalogue order, each
// with a tag for the shape of its value.
void encodeOptions(MessageOut& out, const ConvertOptions& options) {
    // Neither a count nor a name is sent: the reader walks its own catalogue and skips the same
    // entries, so both sides need equal catalogues.
    for (const OptionEntry& entry : optionCatalogue()) {
        if (!entry.holdsValue()) continue;
        OptionValue value = entry.get(options);
        if (const auto* number = std::get_if<int32_t>(&value)) {
            out.number(int64_t(ValueTag::Number)).number(*number);
        } else if (const auto* text = std::get_if<std::string>(&value)) {
            out.number(int64_t(ValueTag::Text)).text(*text);
        } else {
            out.number(int64_t(ValueTag::Colour)).number(platform::colourWordOf(std::get<platform::Rgb>(value)));
        }
    }
}

bool decodeOptions(MessageIn& in, ConvertOptions& options) {
    for (const OptionEntry& entry : optionCatalogue()) {
        if (!entry.holdsValue()) continue;
        // An unknown tag ends the reading at once, since nothing tells how much of the message
        // belongs to it.
        switch (ValueTag(in.number())) {
        case ValueTag::Number: entry.set(options, int32_t(in.number())); break;
        case ValueTag::Text: entry.set(options, in.text()); break;
        case ValueTag::Colour: entry.set(options, platform::rgbOfColourWord(uint32_t(in.number()))); break;
        default: return false;
        }
    }
    return in.whole();
}

// A value outside int becomes 0 rather than losing its upper bits: 4294967297 would otherwise pass
// for page 1.
int boundedInt(int64_t value) {
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return 0;
    return int(value);
}

}  // namespace

MessageOut encodeWork(uint8_t kind, const DocumentWork& work) {
    MessageOut out(kind);
    out.text(work.pdfPath).number(work.fileIndex).number(work.fileCount).text(work.outputRoot);
    encodeOptions(out, work.options);
    out.number(work.budget.timeLimit.count()).number(int64_t(work.budget.memoryLimit));
    out.number(work.budget.stopGrace.count()).number(work.threads).number(work.gated);
    const Resumption& resumption = work.resumption;
    out.number(resumption.replayThrough).number(resumption.serialThrough).number(resumption.bookmarksFirst);
    out.number(resumption.singleDocumentBytes);
    out.number(int64_t(resumption.leftOut.size()));
    for (const auto& [page, reason] : resumption.leftOut) out.number(page).text(reason);
    return out;
}

std::optional<DocumentWork> decodeWork(MessageIn& in) {
    DocumentWork work;
    work.pdfPath = in.text();
    work.fileIndex = boundedInt(in.number());
    work.fileCount = boundedInt(in.number());
    work.outputRoot = in.text();
    if (!decodeOptions(in, work.options)) return std::nullopt;
    work.budget.timeLimit = std::chrono::milliseconds(in.number());
    work.budget.memoryLimit = size_t(in.number());
    work.budget.stopGrace = std::chrono::milliseconds(in.number());
    // Also turns a count that boundedInt made 0 into one thread.
    work.threads = std::max(1, boundedInt(in.number()));
    work.gated = in.number() != 0;
    Resumption& resumption = work.resumption;
    resumption.replayThrough = boundedInt(in.number());
    resumption.serialThrough = boundedInt(in.number());
    resumption.bookmarksFirst = in.number() != 0;
    resumption.singleDocumentBytes = in.number();
    int64_t leftOut = in.number();
    // The count comes from the message itself, so a message that ends early must end the loop too.
    for (int64_t i = 0; i < leftOut && in.whole(); ++i) {
        int page = boundedInt(in.number());
        resumption.leftOut[page] = in.text();
    }
    if (!in.whole()) return std::nullopt;
    return work;
}

// Example: pages through 4 are finished, 5, 6 and 7 under way, 5 and 6 busy. The result replays
// through 4 and is serial through 7. If the next worker then crashes with only page 5 under way
// and busy, page 5 is left out.
std::optional<Resumption> resumptionAfter(const Resumption& before, const WorkerLoss& lost) {
    if (!lost.opened) return std::nullopt;
    Resumption next = before;
    // The length belongs to page replayThrough, so the two change together; a worker lost while
    // replaying leaves both as they were.
    if (lost.finishedThrough > before.replayThrough) {
        next.replayThrough = lost.finishedThrough;
        next.singleDocumentBytes = lost.singleDocumentBytes;
    }
    if (!lost.bookmarksWritten) next.bookmarksFirst = true;
    if (lost.blamed) {
        next.leftOut[*lost.blamed] = lost.blameReason;
    } else if (lost.busy.size() == 1 && lost.underWay.size() <= 1) {
        int page = *lost.busy.begin();
        next.leftOut[page] =
            "page " + std::to_string(page) + " could not be converted: the converter stopped on it (" + lost.why + ")";
    } else if (!lost.underWay.empty()) {
        next.serialThrough = std::max(before.serialThrough, *lost.underWay.rbegin());
    }
    // The same resumption would only repeat the same attempt; this ends the retries.
    if (next == before) return std::nullopt;
    return next;
}

}  // namespace folivex::job
