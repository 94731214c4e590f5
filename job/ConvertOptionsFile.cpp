#include "job/ConvertOptionsFile.h"

#include "job/OptionCatalogue.h"
#include "platform/AppFolders.h"
#include "platform/ProfileFile.h"
#include "platform/SecretBox.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace folivex::job {

namespace {

using platform::ProfileSnapshot;

constexpr int kTextBufferSize = 1024;
constexpr int kSealedBufferSize = 8192;  // room for a sealed 1023-byte password

bool storedAsText(const OptionEntry& entry) {
    return entry.kind == OptionKind::Text || entry.kind == OptionKind::Password;
}

// The number the file holds for a value of the entry: yes/no as its stored
// 0 or 1, a colour as the signed decimal of its colour word 0x00BBGGRR, a
// choice as its position, a number as it is.
int32_t storedNumber(const OptionEntry& entry, const OptionValue& value) {
    switch (entry.kind) {
    case OptionKind::YesNo: return intOf(value) == entry.choiceYes ? entry.storedYes : 1 - entry.storedYes;
    case OptionKind::Colour: return int32_t(platform::colourWordOf(std::get<platform::Rgb>(value)));
    default: return intOf(value);
    }
}

// The value a stored number gives. Numbers are kept as stored; a choice
// outside its list counts as the nearest end of it (a yes/no as the nearer
// of 0 and 1).
OptionValue valueOfStored(const OptionEntry& entry, int32_t stored) {
    switch (entry.kind) {
    case OptionKind::YesNo: return std::clamp(stored, 0, 1) == entry.storedYes ? entry.choiceYes : 1 - entry.choiceYes;
    case OptionKind::Colour: return platform::rgbOfColourWord(uint32_t(stored));
    case OptionKind::Choice:
    case OptionKind::Picture: return std::clamp(stored, 0, int32_t(entry.choices.size()) - 1);
    default: return stored;
    }
}

// A text as a read with a buffer of kTextBufferSize bytes gives it.
std::string cutAsStored(const std::string& text) {
    return text.size() < kTextBufferSize ? text : text.substr(0, kTextBufferSize - 1);
}

void loadEntry(const OptionEntry& entry, const ProfileSnapshot& file, ConvertOptions& options) {
    static const ConvertOptions defaults{};
    if (entry.kind == OptionKind::Password) {
        std::string sealed = file.readString(entry.section, entry.key, "", kSealedBufferSize);
        entry.set(options, cutAsStored(platform::openSecret(sealed).value));
    } else if (entry.kind == OptionKind::Text) {
        std::string fallback = std::get<std::string>(entry.get(defaults));
        entry.set(options, file.readString(entry.section, entry.key, fallback, kTextBufferSize));
    } else {
        int32_t stored = file.readInt(entry.section, entry.key, storedNumber(entry, entry.get(defaults)));
        entry.set(options, valueOfStored(entry, stored));
    }
}

// What the file is to hold for a password: its protected form; the stored
// one while the option is empty and the stored one cannot be opened here
// (it belongs to a user who can). None when it cannot be protected.
std::optional<std::string> storedPassword(const OptionEntry& entry, const std::string& value,
                                          const ProfileSnapshot& file) {
    std::string stored = file.readString(entry.section, entry.key, "", kSealedBufferSize);
    if (value.empty() && platform::openSecret(stored).state == platform::SecretState::Unopenable) return stored;
    return platform::protectSecret(value);
}

// Sections in the order of their first entry, keys in catalogue order
// within each; the hidden "Bookmark Expand" sits after "Bookmark Font", where
// files have always had it.
void inFileOrder(std::vector<platform::ProfileEntry>& entries) {
    std::vector<std::string> sections;
    for (const auto& entry : entries)
        if (std::find(sections.begin(), sections.end(), entry.section) == sections.end())
            sections.push_back(entry.section);
    auto rank = [&](const platform::ProfileEntry& e) { return std::find(sections.begin(), sections.end(), e.section); };
    std::stable_sort(entries.begin(), entries.end(), [&](const auto& a, const auto& b) { return rank(a) < rank(b); });
    const OptionEntry& hidden = optionEntry(OptionId::BookmarkExpand);
    const OptionEntry& before = optionEntry(OptionId::BookmarkFont);
    auto named = [](const OptionEntry& entry) {
        return [&entry](const platform::ProfileEntry& e) { return e.key == entry.key; };
    };
    auto from = std::find_if(entries.begin(), entries.end(), named(hidden));
    auto after = std::find_if(entries.begin(), entries.end(), named(before));
    if (from != entries.end() && after != entries.end() && from > after) std::rotate(after + 1, from, from + 1);
}

}  // namespace

std::string settingsFilePath() { return platform::settingsFolder() + "Settings.ini"; }

void load(ConvertOptions& options, const std::string& path) {
    ProfileSnapshot file(path);
    for (const OptionEntry& entry : optionCatalogue())
        if (entry.holdsValue()) loadEntry(entry, file, options);
}

platform::Status save(const ConvertOptions& options, const std::string& path) {
    std::error_code error;
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, error);
    ProfileSnapshot file(path);
    std::vector<platform::ProfileEntry> entries;
    for (const OptionEntry& entry : optionCatalogue()) {
        if (!entry.holdsValue()) continue;
        OptionValue value = entry.get(options);
        std::string stored;
        if (entry.kind == OptionKind::Password) {
            std::optional<std::string> sealed = storedPassword(entry, std::get<std::string>(value), file);
            if (!sealed)  // never in clear text
                return platform::fail(platform::FailureKind::CannotWrite,
                                      "the passwords could not be protected, so " + path + " was not written");
            stored = *sealed;
        } else if (storedAsText(entry)) {
            stored = std::get<std::string>(value);
        } else {
            stored = std::to_string(storedNumber(entry, value));
        }
        entries.push_back({entry.section, entry.key, std::move(stored)});
    }
    inFileOrder(entries);
    return platform::writeProfileStrings(path, entries);
}

}  // namespace folivex::job
