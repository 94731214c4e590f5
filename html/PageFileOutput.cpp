/*
 * Writes page bytes either through an AtomicFile committed only after a full write, or straight
 * onto a file's end, with its size read beforehand so that a failed write can be undone.
 */
#include "html/PageFileOutput.h"

#include "html/AtomicFile.h"
#include "platform/FileDescriptor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace folivex::html {

bool writeWholeFile(const std::string& path, std::string_view bytes) {
    AtomicFile file(path);
    return file.isOpen() && file.write(bytes.data(), bytes.size()) && file.commit();
}

bool appendToFile(const std::string& path, std::string_view leadWhenEmpty, std::string_view bytes) {
    platform::FileDescriptor file(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666));
    if (!file.valid()) return false;
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) return false;
    std::string whole;
    if (status.st_size == 0) whole.append(leadWhenEmpty);
    whole.append(bytes);
    if (platform::writeAll(file.get(), whole.data(), whole.size())) return file.close();
    // A lead written to an empty file is cut off too, so the next append adds it again.
    if (::ftruncate(file.get(), status.st_size) != 0) return false;
    return false;
}

}  // namespace folivex::html
