#include "job/ConvertOptionsFile.h"

#include "platform/AppFolders.h"
#include "platform/ProfileFile.h"
#include "platform/SecretBox.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <system_error>
#include <variant>

namespace folivex::job {

namespace {

using platform::ProfileSnapshot;
using platform::readProfileString;
using platform::writeProfileString;

constexpr int kTextBufferSize = 1024;
constexpr int kSealedBufferSize = 8192;  // room for a sealed 1023-byte password

// An option stored as a decimal integer: how its value becomes the stored
// number and back.
struct NumberKey {
    std::function<int32_t(const ConvertOptions&)> stored;
    std::function<void(ConvertOptions&, int32_t)> take;
};

// An option stored as text; a secret one is stored only in protected form.
struct TextKey {
    std::function<std::string(const ConvertOptions&)> stored;
    std::function<void(ConvertOptions&, std::string)> take;
    bool secret = false;
};

struct Setting {
    const char* section;
    const char* key;
    std::variant<NumberKey, TextKey> value;
};

// `field` picks the option out of ConvertOptions, const or not:
// [](auto& o) -> auto& { return o.startPage; }.

// A number kept as stored, whatever it is.
template <class Field>
NumberKey integer(Field field) {
    return {[field](const ConvertOptions& o) { return field(o); },
            [field](ConvertOptions& o, int32_t v) { field(o) = v; }};
}

// A yes/no option stored as 0 or 1; `storedForYes` says which. A stored value
// outside 0..1 counts as the nearer of the two.
template <class Field>
NumberKey flag(Field field, int32_t storedForYes) {
    return {[field, storedForYes](const ConvertOptions& o) { return field(o) ? storedForYes : 1 - storedForYes; },
            [field, storedForYes](ConvertOptions& o, int32_t v) { field(o) = std::clamp(v, 0, 1) == storedForYes; }};
}

// A choice stored as its position in the list; a stored value outside the
// list counts as the nearest end of it.
template <class Field, class Choice>
NumberKey choice(Field field, Choice last) {
    return {[field](const ConvertOptions& o) { return static_cast<int32_t>(field(o)); },
            [field, last](ConvertOptions& o, int32_t v) {
                field(o) = static_cast<Choice>(std::clamp(v, 0, static_cast<int32_t>(last)));
            }};
}

// A colour stored as the signed decimal of its colour word 0x00BBGGRR.
template <class Field>
NumberKey colour(Field field) {
    return {[field](const ConvertOptions& o) { return static_cast<int32_t>(platform::colourWordOf(field(o))); },
            [field](ConvertOptions& o, int32_t v) { field(o) = platform::rgbOfColourWord(static_cast<uint32_t>(v)); }};
}

template <class Field>
TextKey text(Field field, bool secret = false) {
    return {[field](const ConvertOptions& o) { return field(o); },
            [field](ConvertOptions& o, std::string v) { field(o) = std::move(v); }, secret};
}

#define FIELD(path) [](auto& o) -> auto& { return o.path; }

// Every option, in the order the file holds them, with the stored form of
// each. The defaults are those of a default ConvertOptions.
const Setting kSettings[] = {
    {"Output General", "Page Range", choice(FIELD(pageRange), PageSelection::SelectedPages)},
    {"Output General", "Start Page", integer(FIELD(startPage))},
    {"Output General", "End Page", integer(FIELD(endPage))},
    {"Output General", "Page Zoom", integer(FIELD(pageZoom))},
    {"Output General", "Open Result", flag(FIELD(openResult), 0)},  // 0 "Yes"
    {"Output General", "Hyperlinks", flag(FIELD(writeLinks), 1)},   // 1 ("Unable") gives links
    {"Output Html", "Output Title", flag(FIELD(useCustomTitle), 1)},
    {"Output Html", "Custom Title", text(FIELD(customTitle))},
    {"Output Html", "Keywords", text(FIELD(page.keywords))},
    {"Output Html", "Html Background", colour(FIELD(page.htmlBackground))},
    {"Output Html", "Links", colour(FIELD(page.linkColor))},
    {"Output Html", "Visited Links", colour(FIELD(page.visitedLinkColor))},
    {"Output Html", "Active Links", colour(FIELD(page.activeLinkColor))},
    {"Output Html", "Frame Structure", choice(FIELD(page.frameStructure), FrameStructure::NoFrames)},
    {"Output Html", "Output Mode", choice(FIELD(page.outputMode), OutputMode::DocumentsByPages)},
    {"Output Html", "Bookmarks Background", colour(FIELD(bookmarksBackground))},
    {"Output Html", "Bookmark Font", choice(FIELD(bookmarkFont), BookmarkFont::Geneva)},
    {"Output Html", "Bookmark Expand", integer(FIELD(bookmarkExpand))},
    {"Output Html", "Navigation Align", choice(FIELD(navigationAlign), NavigationAlign::Center)},
    {"Output Html", "Navigation Background", colour(FIELD(navigationBackground))},
    {"Output Html", "Use PDF Fonts", flag(FIELD(page.usePdfFonts), 1)},  // 1: yes; absent: yes
    {"Output Images", "IgnoreImages", flag(FIELD(page.writeImages), 1)},  // 0 ("True"): no images
    {"Output Images", "Images Format", choice(FIELD(page.imagesFormat), ImagesFormat::Gif)},
    {"Output Images", "Jpeg Quality", integer(FIELD(page.jpegQuality))},
    {"Output Images", "Jpeg Gray Scale", flag(FIELD(page.greyJpeg), 0)},  // 0 ("True"): grey
    {"PDF Security", "Ower Password", text(FIELD(ownerPassword), true)},
    {"PDF Security", "User Password", text(FIELD(userPassword), true)},
};

#undef FIELD

// A text as a read with a buffer of kTextBufferSize bytes gives it.
std::string cutAsStored(const std::string& text) {
    return text.size() < kTextBufferSize ? text : text.substr(0, kTextBufferSize - 1);
}

struct Loader {
    ConvertOptions& options;
    const ProfileSnapshot& file;
    const Setting& setting;
    const ConvertOptions defaults{};

    void operator()(const NumberKey& number) const {
        number.take(options, file.readInt(setting.section, setting.key, number.stored(defaults)));
    }
    void operator()(const TextKey& text) const {
        if (!text.secret) {
            text.take(options, file.readString(setting.section, setting.key, text.stored(defaults), kTextBufferSize));
            return;
        }
        std::string sealed = file.readString(setting.section, setting.key, "", kSealedBufferSize);
        text.take(options, cutAsStored(platform::openSecret(sealed).value));
    }
};

struct Saver {
    const ConvertOptions& options;
    const std::string& path;
    const Setting& setting;

    bool write(const std::string& value) const { return writeProfileString(path, setting.section, setting.key, value); }
    bool operator()(const NumberKey& number) const { return write(std::to_string(number.stored(options))); }
    bool operator()(const TextKey& text) const {
        std::string value = text.stored(options);
        if (!text.secret) return write(value);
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
    for (const Setting& setting : kSettings) std::visit(Loader{options, file, setting}, setting.value);
}

bool save(const ConvertOptions& options, const std::string& path) {
    makeParentFolder(path);
    bool allWritten = true;
    for (const Setting& setting : kSettings) {
        if (!std::visit(Saver{options, path, setting}, setting.value)) allWritten = false;
    }
    return allWritten;
}

}  // namespace folivex::job
