// The messages between a conversion and the worker process that converts
// one of its documents: a length, a kind, then the fields, each number as
// four bytes (little end first) and each text as its length and its bytes.
// The reading side trusts nothing: a message longer than MaxMessage, a
// field running past its message or a kind it does not know makes the
// whole stream unusable, never a crash.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace folivex::job {

// A message being put together.
class MessageOut {
public:
    explicit MessageOut(uint8_t kind);
    MessageOut& number(int64_t value);
    MessageOut& text(std::string_view value);
    // The message with its length in front, ready to be written.
    const std::string& bytes();

private:
    std::string bytes_;
};

// The fields of one message received, read in the order they were put.
class MessageIn {
public:
    MessageIn(uint8_t kind, std::string body) : kind_(kind), body_(std::move(body)) {}
    uint8_t kind() const { return kind_; }
    int64_t number();
    std::string text();
    // False once a field was asked for that the message does not hold.
    bool whole() const { return whole_; }

private:
    uint8_t kind_;
    std::string body_;
    size_t at_ = 0;
    bool whole_ = true;
};

// Collects the bytes read from a stream and hands out whole messages.
class MessageStream {
public:
    static constexpr size_t MaxMessage = size_t(64) << 20;

    void add(const char* bytes, size_t count) { pending_.append(bytes, count); }
    // The next whole message; none while it has not all arrived, or for good
    // once the stream gave something that is not a message (broken()).
    std::optional<MessageIn> next();
    bool broken() const { return broken_; }

private:
    std::string pending_;
    bool broken_ = false;
};

// Writes the whole message; false when the other end is gone.
bool writeMessage(int fd, MessageOut& message);

// Reads one whole message from a blocking descriptor; none at the end of
// the stream or on a broken one.
std::optional<MessageIn> readMessage(int fd, MessageStream& stream);

}  // namespace folivex::job
