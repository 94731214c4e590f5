// Pieces of the output paths the page writer needs ("/" separates folders).
#pragma once

#include <string>
#include <string_view>

namespace folivex::html {

// The name after the last "/" (the whole path when there is none).
std::string_view fileName(std::string_view path);
// The name without its extension.
std::string_view fileStem(std::string_view path);
// The extension of the name with its dot (".htm"), or empty.
std::string_view fileExtension(std::string_view path);
// The folder part up to and including the last "/", or empty.
std::string_view folderOf(std::string_view path);

}  // namespace folivex::html
