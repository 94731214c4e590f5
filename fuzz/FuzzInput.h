// Reads a fuzzer's bytes as a stream of small values; past the end every
// read gives zero, so any input is a valid one.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

namespace folivex::fuzz {

class FuzzInput {
public:
    FuzzInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    bool empty() const { return at_ >= size_; }
    size_t remaining() const { return empty() ? 0 : size_ - at_; }
    uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    int8_t signedByte() { return int8_t(byte()); }
    uint16_t word() { return uint16_t(byte() | byte() << 8); }
    uint32_t quad() { return uint32_t(word()) | uint32_t(word()) << 16; }
    // Up to `most` bytes, the count taken from the input first.
    std::string text(size_t most) {
        size_t length = std::min<size_t>(byte(), most);
        length = std::min(length, remaining());
        std::string s(reinterpret_cast<const char*>(data_ + at_), length);
        at_ += length;
        return s;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

}  // namespace folivex::fuzz
