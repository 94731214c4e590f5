/*
 * Turns a run's text into UTF-8 bytes, passes them through the quote folding and cuts them last.
 */
#include "html/RunText.h"

#include "platform/Utf8.h"

#include <algorithm>

namespace folivex::html {

void foldWideQuotes(std::string& bytes) {
    if (bytes.size() < 2) return;
    // The casts keep bytes above 0x7F from being sign-extended, which would spoil the combined
    // value.
    unsigned lead = (unsigned(static_cast<unsigned char>(bytes[0])) << 8) | static_cast<unsigned char>(bytes[1]);
    switch (lead) {
    case 0xA1A7:
    case 0xA1A8:
    case 0xA1B0:
    case 0xA1B1: bytes = "\""; break;
    case 0xA1AE:
    case 0xA1AF: bytes = "'"; break;
    default: break;
    }
}

std::string runTextBytes(const engine::TextRun& run) {
    std::string bytes = platform::utf16ToUtf8(run.text);
    foldWideQuotes(bytes);
    if (size_t zero = bytes.find('\0'); zero != std::string::npos) bytes.resize(zero);
    return bytes;
}

}  // namespace folivex::html
