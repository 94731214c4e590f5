#include "job/DocumentOpener.h"

#include "engine/OpenDiagnosis.h"
#include "job/PageRange.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace folivex::job {

namespace {

constexpr int PasswordAttempts = 3;

// Why the file cannot be read at all, or empty when it can.
std::string unreadableReason(const std::string& pdfPath) {
    std::error_code error;
    if (fs::is_directory(pdfPath, error)) return "is a folder, not a PDF file";
    std::FILE* file = std::fopen(pdfPath.c_str(), "rb");
    if (!file) return std::string("cannot be read: ") + std::strerror(errno);
    std::fclose(file);
    if (!fs::is_regular_file(pdfPath, error)) return "is not a regular file";
    return {};
}

std::string failureText(engine::OpenFailure failure) {
    switch (failure) {
    case engine::OpenFailure::CannotReadFile: return "cannot be read";
    case engine::OpenFailure::NeedsPassword: return "is encrypted and the password is missing or wrong";
    case engine::OpenFailure::Damaged: return "is not a PDF file or is damaged beyond repair";
    case engine::OpenFailure::NoPages: return NoPagesReason;
    case engine::OpenFailure::None: break;
    }
    return "could not be opened";
}

OpenDocument open(const std::string& pdfPath, const std::string& owner, const std::string& user, int resolution) {
    return OpenDocument(engine::openDocument(pdfPath.c_str(), owner.c_str(), user.c_str(), resolution));
}

}  // namespace

OpenAttempt openForConversion(const std::string& pdfPath, const ConvertOptions& options, Reporter& reporter) {
    if (std::string reason = unreadableReason(pdfPath); !reason.empty()) return {nullptr, reason};
    int resolution = resolutionForZoom(options.pageZoom);
    OpenDocument document = open(pdfPath, options.ownerPassword, options.userPassword, resolution);
    if (document) return {std::move(document), {}};

    engine::OpenFailure failure =
        engine::diagnoseOpenFailure(pdfPath, options.ownerPassword, options.userPassword);
    for (int attempt = 0; failure == engine::OpenFailure::NeedsPassword && attempt < PasswordAttempts; ++attempt) {
        std::optional<std::string> password = reporter.askPassword(pdfPath);
        if (!password) break;
        document = open(pdfPath, *password, *password, resolution);
        if (document) return {std::move(document), {}};
    }
    return {nullptr, failureText(failure)};
}

}  // namespace folivex::job
