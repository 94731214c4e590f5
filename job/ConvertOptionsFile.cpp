#include "job/ConvertOptionsFile.h"

#include "platform/AppFolders.h"
#include "platform/ProfileFile.h"
#include "platform/SecretBox.h"

#include <filesystem>
#include <system_error>
#include <variant>

namespace folivex::job {

namespace {

using platform::ProfileSnapshot;
using platform::readProfileString;
using platform::writeProfileString;

constexpr int kTextBufferSize = 1024;
constexpr int kSealedBufferSize = 8192;  // room for a sealed 1023-byte password

using IntMember = int32_t ConvertOptions::*;
using ColourMember = uint32_t ConvertOptions::*;
using TextMember = std::string ConvertOptions::*;
struct SecretMember {
    std::string ConvertOptions::*member;
};

struct Setting {
    const char* section;
    const char* key;
    std::variant<IntMember, ColourMember, TextMember, SecretMember> member;
};

// Every option, in the order the file holds them.
const Setting kSettings[] = {
    {"Output General", "Page Range", &ConvertOptions::pageRange},
    {"Output General", "Start Page", &ConvertOptions::startPage},
    {"Output General", "End Page", &ConvertOptions::endPage},
    {"Output General", "Page Zoom", &ConvertOptions::pageZoom},
    {"Output General", "Open Result", &ConvertOptions::openResult},
    {"Output General", "Hyperlinks", &ConvertOptions::hyperlinks},
    {"Output Html", "Output Title", &ConvertOptions::outputTitle},
    {"Output Html", "Custom Title", &ConvertOptions::customTitle},
    {"Output Html", "Keywords", &ConvertOptions::keywords},
    {"Output Html", "Html Background", &ConvertOptions::htmlBackground},
    {"Output Html", "Links", &ConvertOptions::linkColor},
    {"Output Html", "Visited Links", &ConvertOptions::visitedLinkColor},
    {"Output Html", "Active Links", &ConvertOptions::activeLinkColor},
    {"Output Html", "Frame Structure", &ConvertOptions::frameStructure},
    {"Output Html", "Output Mode", &ConvertOptions::outputMode},
    {"Output Html", "Bookmarks Background", &ConvertOptions::bookmarksBackground},
    {"Output Html", "Bookmark Font", &ConvertOptions::bookmarkFont},
    {"Output Html", "Bookmark Expand", &ConvertOptions::bookmarkExpand},
    {"Output Html", "Navigation Align", &ConvertOptions::navigationAlign},
    {"Output Html", "Navigation Background", &ConvertOptions::navigationBackground},
    {"Output Images", "IgnoreImages", &ConvertOptions::ignoreImages},
    {"Output Images", "Images Format", &ConvertOptions::imagesFormat},
    {"Output Images", "Jpeg Quality", &ConvertOptions::jpegQuality},
    {"Output Images", "Jpeg Gray Scale", &ConvertOptions::jpegGrayScale},
    {"PDF Security", "Ower Password", SecretMember{&ConvertOptions::ownerPassword}},
    {"PDF Security", "User Password", SecretMember{&ConvertOptions::userPassword}},
};

// A text as a read with a buffer of kTextBufferSize bytes gives it.
std::string cutAsStored(const std::string& text) {
    return text.size() < kTextBufferSize ? text : text.substr(0, kTextBufferSize - 1);
}

struct Loader {
    ConvertOptions& options;
    const ProfileSnapshot& file;
    const Setting& setting;
    const ConvertOptions defaults{};

    int32_t readInt(int32_t fallback) const { return file.readInt(setting.section, setting.key, fallback); }
    void operator()(IntMember member) const { options.*member = readInt(defaults.*member); }
    void operator()(ColourMember member) const {
        options.*member = static_cast<uint32_t>(readInt(static_cast<int32_t>(defaults.*member)));
    }
    void operator()(TextMember member) const {
        options.*member = file.readString(setting.section, setting.key, defaults.*member, kTextBufferSize);
    }
    void operator()(SecretMember secret) const {
        std::string stored = file.readString(setting.section, setting.key, "", kSealedBufferSize);
        options.*secret.member = cutAsStored(platform::openSecret(stored).value);
    }
};

struct Saver {
    const ConvertOptions& options;
    const std::string& path;
    const Setting& setting;

    bool write(const std::string& value) const { return writeProfileString(path, setting.section, setting.key, value); }
    bool operator()(IntMember member) const { return write(std::to_string(options.*member)); }
    bool operator()(ColourMember member) const {
        return write(std::to_string(static_cast<int32_t>(options.*member)));  // signed, as integers are read
    }
    bool operator()(TextMember member) const { return write(options.*member); }
    bool operator()(SecretMember secret) const {
        const std::string& value = options.*secret.member;
        if (value.empty() && storedSecretIsUnopenable()) return true;  // keep it for the user who can open it
        std::optional<std::string> sealed = platform::protectSecret(value);
        return write(sealed ? *sealed : std::string()) && sealed.has_value();  // never in clear text
    }
    bool storedSecretIsUnopenable() const {
        std::string stored = readProfileString(path, setting.section, setting.key, "", kSealedBufferSize);
        return platform::openSecret(stored).state == platform::SecretState::Unopenable;
    }
};

void makeParentFolder(const std::string& path) {
    std::error_code ignored;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ignored);
}

}  // namespace

std::string settingsFilePath() { return platform::settingsFolder() + "Settings.ini"; }

void load(ConvertOptions& options, const std::string& path) {
    ProfileSnapshot file(path);
    for (const Setting& setting : kSettings) std::visit(Loader{options, file, setting}, setting.member);
}

bool save(const ConvertOptions& options, const std::string& path) {
    makeParentFolder(path);
    bool allWritten = true;
    for (const Setting& setting : kSettings) {
        if (!std::visit(Saver{options, path, setting}, setting.member)) allWritten = false;
    }
    return allWritten;
}

}  // namespace folivex::job
