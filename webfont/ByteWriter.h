// Big-endian bytes, as every sfnt and CFF structure stores its numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace folivex::webfont {

// Collects bytes in a growing buffer, most significant byte first. The wider writers are built
// from u8, which keeps the low eight bits, so higher bits are dropped without an error:
// u16(0x12345) writes 23 45.
class ByteWriter {
public:
    void u8(uint32_t value) { bytes_.push_back(uint8_t(value)); }
    void u16(uint32_t value) {
        u8(value >> 8);
        u8(value);
    }
    // Two's complement: -2 becomes 0xFFFE and is written as FF FE.
    void i16(int32_t value) { u16(uint32_t(value) & 0xFFFF); }
    void u24(uint32_t value) {
        u8(value >> 16);
        u16(value);
    }
    void u32(uint32_t value) {
        u16(value >> 16);
        u16(value);
    }
    void i32(int32_t value) { u32(uint32_t(value)); }
    // Writes exactly four bytes: a shorter tag is filled up with spaces, a longer one is cut.
    void tag(std::string_view fourLetters) {
        for (size_t i = 0; i < 4; ++i) u8(i < fourLetters.size() ? uint8_t(fourLetters[i]) : ' ');
    }
    void append(const std::vector<uint8_t>& more) { bytes_.insert(bytes_.end(), more.begin(), more.end()); }
    void zeros(size_t count) { bytes_.insert(bytes_.end(), count, 0); }
    // Counts from the start of this buffer: 5 bytes grow to 8, and 8 stay 8.
    void padTo4() {
        while (bytes_.size() % 4) bytes_.push_back(0);
    }
    // Overwrites four bytes written earlier (a checksum or an offset known late).
    void patchU32(size_t at, uint32_t value) {
        bytes_[at] = uint8_t(value >> 24);
        bytes_[at + 1] = uint8_t(value >> 16);
        bytes_[at + 2] = uint8_t(value >> 8);
        bytes_[at + 3] = uint8_t(value);
    }

    size_t size() const { return bytes_.size(); }
    const std::vector<uint8_t>& bytes() const { return bytes_; }
    // Moves the buffer out without a copy, so call it last.
    std::vector<uint8_t> take() { return std::move(bytes_); }

private:
    std::vector<uint8_t> bytes_;
};

}  // namespace folivex::webfont
