// The version number in a PDF file's "%PDF-" header.
#pragma once

#include <string>
#include <string_view>

namespace folivex::engine {

// The number after the first "%PDF-" within the file's first 1024 bytes
// (for example 1.4); 0 when there is no such header or no number after it,
// or when the file cannot be read.
float readHeaderVersion(const std::string& fileName);
// The same, from the file's bytes in memory.
float headerVersionOf(std::string_view fileBytes);

}  // namespace folivex::engine
