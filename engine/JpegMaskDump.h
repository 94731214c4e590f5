// Image masks that arrive JPEG-encoded are not converted: their JPEG data
// is written to a numbered file instead.
#pragma once

#include <string>

class Stream;

namespace folivex::engine {

// True for a stream whose outermost filter is DCT (JPEG) decoding.
bool isJpegStream(Stream* stream);

// "<prefix>-NNN.jpg", NNN the counter in at least three digits; empty for
// an empty prefix (nowhere to dump).
std::string jpegMaskFileName(const std::string& prefix, int counter);

// Copies the JPEG data under the stream's DCT filter into `path`; false
// when the file cannot be written or `path` is empty. A symbolic link at
// `path` is not followed, and a new file is readable by its owner only.
bool dumpJpegMask(Stream* stream, const std::string& path);

}  // namespace folivex::engine
