#include "platform/FileOperations.h"

#include <gio/gio.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>

namespace fs = std::filesystem;

namespace folivex::platform {

namespace {

struct GObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};

bool moveToTrash(const std::string& path) {
    std::unique_ptr<GFile, GObjectUnref> file(g_file_new_for_path(path.c_str()));
    GError* error = nullptr;
    bool trashed = g_file_trash(file.get(), nullptr, &error);
    if (error) g_error_free(error);
    return trashed;
}

}  // namespace

int copyFolderFiles(const std::string& fromFolder, const std::string& toFolder) {
    std::error_code error;
    fs::create_directory(toFolder, error);
    int copied = 0;
    for (fs::directory_iterator it(fromFolder, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        std::error_code copyError;
        fs::copy_file(it->path(), fs::path(toFolder) / it->path().filename(), fs::copy_options::overwrite_existing,
                      copyError);
        if (!copyError) ++copied;
    }
    return copied;
}

std::vector<std::string> filesMatching(const std::string& folder, const std::string& prefix,
                                       const std::string& suffix) {
    std::vector<std::string> found;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::string name = it->path().filename().string();
        bool matches = name.size() >= prefix.size() + suffix.size() && name.starts_with(prefix) &&
                       name.ends_with(suffix);
        std::error_code typeError;
        if (matches && it->is_regular_file(typeError)) found.push_back(it->path().string());
    }
    std::sort(found.begin(), found.end());
    return found;
}

int trashOrDelete(const std::vector<std::string>& paths) {
    int gone = 0;
    for (const std::string& path : paths) {
        std::error_code error;
        if (moveToTrash(path) || fs::remove(path, error)) ++gone;
    }
    return gone;
}

}  // namespace folivex::platform
