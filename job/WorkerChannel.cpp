/*
 * Packs messages into bytes and takes them apart again. MessageOut gathers fields behind a
 * reserved length; on the other side readMessage feeds raw bytes to a MessageStream until it can
 * cut off a whole MessageIn. Fields carry no type marks, so the reader must ask for them in the
 * order and kind they were put. Bad input sets a flag that stays set: whole_ for one message,
 * broken_ for the stream.
 */
#include "job/WorkerChannel.h"

#include "platform/FileDescriptor.h"

#include <unistd.h>

#include <cerrno>

namespace folivex::job {

namespace {

constexpr size_t LengthBytes = 4;

void putWord(std::string& to, uint32_t value) {
    // Low byte first: 258 goes out as 2, 1, 0, 0.
    for (int shift = 0; shift < 32; shift += 8) to.push_back(char((value >> shift) & 0xFF));
}

uint32_t wordAt(const std::string& from, size_t at) {
    uint32_t value = 0;
    // The cast to uint8_t comes first because a signed char of 0xFF would widen to all ones and
    // spoil the higher bytes.
    for (int byte = 0; byte < 4; ++byte) value |= uint32_t(uint8_t(from[at + byte])) << (8 * byte);
    return value;
}

}  // namespace

MessageOut::MessageOut(uint8_t kind) {
    // Holds the place of the length, which bytes() fills in.
    bytes_.assign(LengthBytes, '\0');
    bytes_.push_back(char(kind));
}

MessageOut& MessageOut::number(int64_t value) {
    // Eight bytes in two words, low word first; -1 becomes eight bytes of 0xFF.
    putWord(bytes_, uint32_t(uint64_t(value) & 0xFFFFFFFFu));
    putWord(bytes_, uint32_t(uint64_t(value) >> 32));
    return *this;
}

MessageOut& MessageOut::text(std::string_view value) {
    putWord(bytes_, uint32_t(value.size()));
    bytes_.append(value);
    return *this;
}

const std::string& MessageOut::bytes() {
    // The length counts the kind and the fields but not itself: a message with one number has 1 +
    // 8 = 9.
    uint32_t length = uint32_t(bytes_.size() - LengthBytes);
    for (size_t byte = 0; byte < LengthBytes; ++byte) bytes_[byte] = char((length >> (8 * byte)) & 0xFF);
    return bytes_;
}

int64_t MessageIn::number() {
    // at_ never passes the end of body_, so the subtraction cannot wrap.
    if (!whole_ || body_.size() - at_ < 8) {
        whole_ = false;
        return 0;
    }
    uint64_t value = uint64_t(wordAt(body_, at_)) | uint64_t(wordAt(body_, at_ + 4)) << 32;
    at_ += 8;
    return int64_t(value);
}

std::string MessageIn::text() {
    if (!whole_ || body_.size() - at_ < 4) {
        whole_ = false;
        return {};
    }
    size_t length = wordAt(body_, at_);
    // Compares with what is left instead of adding to at_, so a huge length cannot overflow the
    // check.
    if (body_.size() - at_ - 4 < length) {
        whole_ = false;
        return {};
    }
    std::string value = body_.substr(at_ + 4, length);
    at_ += 4 + length;
    return value;
}

std::optional<MessageIn> MessageStream::next() {
    if (broken_ || pending_.size() < LengthBytes) return std::nullopt;
    size_t length = wordAt(pending_, 0);
    // Zero leaves no room for the kind. Testing the length before the body has arrived keeps an
    // oversized message from being collected.
    if (length == 0 || length > MaxMessage) {
        broken_ = true;
        return std::nullopt;
    }
    if (pending_.size() < LengthBytes + length) return std::nullopt;
    MessageIn message(uint8_t(pending_[LengthBytes]), pending_.substr(LengthBytes + 1, length - 1));
    pending_.erase(0, LengthBytes + length);
    return message;
}

bool writeMessage(int fd, MessageOut& message) {
    const std::string& bytes = message.bytes();
    return platform::writeAll(fd, bytes.data(), bytes.size());
}

std::optional<MessageIn> readMessage(int fd, MessageStream& stream) {
    char buffer[4096];
    while (true) {
        // Asked before reading, since one read may bring several messages. The rest waits in
        // stream, so the same stream must be passed for every call on a descriptor.
        if (std::optional<MessageIn> message = stream.next()) return message;
        if (stream.broken()) return std::nullopt;
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        // An end in the middle of a message also gives none, and the partial bytes stay in the
        // stream.
        if (got <= 0) return std::nullopt;
        stream.add(buffer, size_t(got));
    }
}

}  // namespace folivex::job
