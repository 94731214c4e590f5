#include "platform/FileOperations.h"

#include "platform/FileDescriptor.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace folivex::platform {

namespace {

// Copies the bytes of `from` into a new file beside `to` and renames it over
// `to`: the copy gets the mode the user's umask gives a new file, whatever
// mode the source or an earlier copy had.
bool copyAsNewFile(const fs::path& from, const fs::path& to) {
    std::ifstream source(from, std::ios::binary);
    if (!source) return false;
    std::string bytes((std::istreambuf_iterator<char>(source)), std::istreambuf_iterator<char>());
    if (source.bad()) return false;
    std::string temporary = to.string() + ".part" + std::to_string(getpid());
    FileDescriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666));
    bool written = file.valid() && writeAll(file.get(), bytes.data(), bytes.size()) && file.close();
    if (written && std::rename(temporary.c_str(), to.c_str()) == 0) return true;
    ::unlink(temporary.c_str());
    return false;
}

}  // namespace

int copyFolderFiles(const std::string& fromFolder, const std::string& toFolder) {
    std::error_code error;
    fs::create_directory(toFolder, error);
    int copied = 0;
    for (fs::directory_iterator it(fromFolder, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        if (copyAsNewFile(it->path(), fs::path(toFolder) / it->path().filename())) ++copied;
    }
    return copied;
}

std::vector<std::string> filesMatching(const std::string& folder, const std::string& prefix,
                                       const std::string& suffix) {
    std::vector<std::string> found;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::string name = it->path().filename().string();
        bool matches =
            name.size() >= prefix.size() + suffix.size() && name.starts_with(prefix) && name.ends_with(suffix);
        std::error_code typeError;
        if (matches && it->is_regular_file(typeError)) found.push_back(it->path().string());
    }
    std::sort(found.begin(), found.end());
    return found;
}

int removeFiles(const std::vector<std::string>& paths) {
    int gone = 0;
    for (const std::string& path : paths) {
        std::error_code error;
        if (fs::remove(path, error)) ++gone;
    }
    return gone;
}

}  // namespace folivex::platform
