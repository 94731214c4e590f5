/*
 * Saves a mask's still-encoded JPEG bytes by reading the stream one layer beneath its DCT decoder.
 * An empty prefix gives an empty file name, on which dumpJpegMask returns before it opens
 * anything.
 */
#include "engine/JpegMaskDump.h"

#include "platform/FileDescriptor.h"

#include <Object.h>
#include <Stream.h>

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdio>

namespace folivex::engine {

bool isJpegStream(Stream* stream) { return stream && stream->getKind() == strDCT; }

std::string jpegMaskFileName(const std::string& prefix, int counter) {
    if (prefix.empty()) return {};
    std::array<char, 16> number{};
    std::snprintf(number.data(), number.size(), "%03d", counter);
    return prefix + "-" + number.data() + ".jpg";
}

bool dumpJpegMask(Stream* stream, const std::string& path) {
    if (path.empty()) return false;
    Stream* jpegData = stream ? stream->getNextStream() : nullptr;
    if (!jpegData) return false;
    // A file already at the path is emptied and keeps its permissions; the mode applies to a new
    // one.
    platform::FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (file.get() < 0) return false;

    jpegData->reset();
    std::array<unsigned char, 65536> buffer;
    bool written = true;
    for (int got; written && (got = jpegData->doGetChars(int(buffer.size()), buffer.data())) > 0;) {
        written = platform::writeAll(file.get(), buffer.data(), size_t(got));
    }
    jpegData->close();
    // Closing comes first so that it also happens after a failed write.
    return file.close() && written;
}

}  // namespace folivex::engine
