#include "platform/FileOperations.h"

#include "platform/AtomicFile.h"
#include "platform/WriteFailure.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

namespace folivex::platform {

namespace {

// Reads the whole of `from` and writes it as a new file over `to`: the copy
// gets the mode the user's umask gives a new file, whatever mode the source
// or an earlier copy had.
Status copyAsNewFile(const fs::path& from, const fs::path& to) {
    std::ifstream source(from, std::ios::binary);
    std::string bytes;
    if (source) bytes.assign(std::istreambuf_iterator<char>(source), std::istreambuf_iterator<char>());
    if (!source.is_open() || source.bad())
        return fail(FailureKind::CannotRead, "cannot read " + from.string() + ": " + std::strerror(errno));
    return writeFileAtomically(to.string(), bytes);
}

}  // namespace

Status copyFolderFiles(const std::string& fromFolder, const std::string& toFolder) {
    std::error_code error;
    fs::directory_iterator it(fromFolder, error);
    if (error) return fail(FailureKind::CannotRead, "cannot read the folder " + fromFolder + ": " + error.message());
    fs::create_directory(toFolder, error);
    if (error) return fileWriteFailure(toFolder, error.value());
    Status firstFailure;
    for (fs::directory_iterator end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        Status copied = copyAsNewFile(it->path(), fs::path(toFolder) / it->path().filename());
        if (copied.ok()) continue;
        if (copied.failure().kind == FailureKind::DiskFull) return copied;
        if (firstFailure.ok()) firstFailure = copied;
    }
    if (error) return fail(FailureKind::CannotRead, "cannot read the folder " + fromFolder + ": " + error.message());
    return firstFailure;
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
        // A path that did not exist gives false without an error and is not counted.
        if (fs::remove(path, error)) ++gone;
    }
    return gone;
}

}  // namespace folivex::platform
