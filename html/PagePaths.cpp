/*
 * Cuts paths at the last slash and names at their last dot; the results are views into the
 * caller's text, which must outlive them.
 */
#include "html/PagePaths.h"

namespace folivex::html {

std::string_view fileName(std::string_view path) {
    size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string_view fileStem(std::string_view path) {
    std::string_view name = fileName(path);
    // Searching the name alone keeps folder dots out: "a.b/page" gives "page".
    size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? name : name.substr(0, dot);
}

std::string_view fileExtension(std::string_view path) {
    std::string_view name = fileName(path);
    size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string_view{} : name.substr(dot);
}

std::string_view folderOf(std::string_view path) {
    size_t slash = path.rfind('/');
    // The slash stays, so a file name can follow directly.
    return slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash + 1);
}

}  // namespace folivex::html
