/*
 * Appends through one descriptor, using the size read before writing both to decide on the lead
 * and as the length to cut back to.
 */
#include "html/PageFileOutput.h"

#include "platform/FileDescriptor.h"
#include "platform/WriteFailure.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace folivex::html {

platform::Status appendToFile(const std::string& path, std::string_view leadWhenEmpty, std::string_view bytes) {
    platform::FileDescriptor file(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666));
    if (!file.valid()) return platform::fileWriteFailure(path, errno);
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) return platform::fileWriteFailure(path, errno);
    // Lead and bytes share one buffer, so cutting a new file back to 0 removes both and the next
    // append finds it empty again.
    std::string whole;
    if (status.st_size == 0) whole.append(leadWhenEmpty);
    whole.append(bytes);
    if (platform::writeAll(file.get(), whole.data(), whole.size())) {
        if (file.close()) return {};
        return platform::fileWriteFailure(path, errno);
    }
    // Kept before the cut, since ftruncate may overwrite errno.
    int writeError = errno;
    // The write's failure is the one to tell, whether or not the cut works.
    [[maybe_unused]] int cut = ::ftruncate(file.get(), status.st_size);
    return platform::fileWriteFailure(path, writeError);
}

}  // namespace folivex::html
