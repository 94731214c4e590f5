/*
 * Opens a PDF in stages, cheapest first: a look at the path itself, one try with the passwords in
 * the options, then tries with passwords asked through the reporter. A path that fails the first
 * check never reaches the engine. Every try opens the file anew, and the first success is returned
 * at once.
 */
#include "job/DocumentOpener.h"

#include "job/PageRange.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace folivex::job {

namespace {

using platform::FailureKind;

constexpr int PasswordAttempts = 3;

// Why the file cannot be read at all, or empty when it can.
std::string unreadableReason(const std::string& pdfPath) {
    std::error_code error;
    // Comes before fopen because Linux lets a folder be opened for reading, so the fopen test
    // alone would let it through.
    if (fs::is_directory(pdfPath, error)) return "is a folder, not a PDF file";
    std::FILE* file = std::fopen(pdfPath.c_str(), "rb");
    if (!file) return std::string("cannot be read: ") + std::strerror(errno);
    std::fclose(file);
    // Checked after fopen, so that a missing file gets the system's own reason instead of this
    // one.
    if (!fs::is_regular_file(pdfPath, error)) return "is not a regular file";
    return {};
}

std::string reasonFor(FailureKind kind) {
    switch (kind) {
    case FailureKind::CannotRead: return "cannot be read";
    case FailureKind::NeedsPassword: return "is encrypted and the password is missing or wrong";
    case FailureKind::NotPdf: return "is not a PDF file or is damaged beyond repair";
    case FailureKind::NoPages: return NoPagesReason;
    default: return "could not be opened";
    }
}

}  // namespace

platform::Result<engine::Document> openForConversion(const std::string& pdfPath, const ConvertOptions& options,
                                                     Reporter& reporter) {
    if (std::string reason = unreadableReason(pdfPath); !reason.empty())
        return platform::fail(FailureKind::CannotRead, reason);
    int resolution = resolutionForZoom(options.pageZoom);
    platform::Result<engine::Document> opened = engine::Document::open(
        pdfPath, {options.ownerPassword, options.userPassword}, resolution, engine::FileReading::Whole);
    if (opened) return opened;

    FailureKind kind = opened.failure().kind;
    // The first failure sets kind for good: anything but NeedsPassword skips the loop, while a
    // declined prompt or a third wrong password ends with the password reason.
    for (int attempt = 0; kind == FailureKind::NeedsPassword && attempt < PasswordAttempts; ++attempt) {
        std::optional<std::string> password = reporter.askPassword(pdfPath);
        if (!password) break;
        // One answer serves as both owner and user password, since the prompt does not ask which
        // it is.
        platform::Result<engine::Document> retried =
            engine::Document::open(pdfPath, {*password, *password}, resolution, engine::FileReading::Whole);
        if (retried) return retried;
    }
    return platform::fail(kind, reasonFor(kind));
}

}  // namespace folivex::job
