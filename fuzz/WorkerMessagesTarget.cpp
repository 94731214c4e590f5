// Bytes on a worker's channel -> the messages they hold -> the work they
// describe: the reader never reads past a message, and work that decodes
// comes out the same when encoded and decoded again.
#include "FuzzCheck.h"

#include "job/DocumentWork.h"
#include "job/WorkerChannel.h"
#include "job/WorkerProtocol.h"

#include <cstddef>
#include <cstdint>

using namespace folivex;

namespace {

void checkRoundTrip(const job::DocumentWork& work) {
    job::MessageOut out = job::encodeWork(job::kindOf(job::WorkerMessage::Work), work);
    const std::string& bytes = out.bytes();
    job::MessageStream stream;
    stream.add(bytes.data(), bytes.size());
    std::optional<job::MessageIn> message = stream.next();
    FUZZ_CHECK(message);
    std::optional<job::DocumentWork> again = job::decodeWork(*message);
    FUZZ_CHECK(again);
    FUZZ_CHECK(again->pdfPath == work.pdfPath && again->outputRoot == work.outputRoot);
    FUZZ_CHECK(again->options == work.options);
    FUZZ_CHECK(again->resumption == work.resumption);
    FUZZ_CHECK(again->threads == work.threads && again->gated == work.gated);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    job::MessageStream stream;
    // In two pieces, as reads from a pipe come.
    size_t half = size / 2;
    stream.add(reinterpret_cast<const char*>(data), half);
    stream.add(reinterpret_cast<const char*>(data) + half, size - half);
    while (std::optional<job::MessageIn> message = stream.next()) {
        if (message->kind() == job::kindOf(job::WorkerMessage::Work)) {
            if (std::optional<job::DocumentWork> work = job::decodeWork(*message)) checkRoundTrip(*work);
            continue;
        }
        // Any other message: its fields read as numbers and texts in turn until it has no more.
        for (int field = 0; message->whole() && field < 64; ++field)
            if (field % 2) message->text();
            else message->number();
    }
    return 0;
}
