// Reading goes through SimpleIni. Writing edits the file line by line, so
// that comments, blank lines and every untouched line stay as they were; the
// line rules below match the ones SimpleIni reads by (";" and "#" start a
// comment, "[name]" opens a section, "key=value" with both sides trimmed, the
// first of duplicate keys wins).
#include "platform/ProfileFile.h"

#include "platform/AtomicFile.h"
#include "platform/NumberText.h"

// Byte strings only: values are passed through as they are stored.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION  // the packaged header keeps its template bodies behind this
#include <SimpleIni.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace folivex::platform {

namespace {

constexpr const char* kUtf8Mark = "\xEF\xBB\xBF";

enum class FileState { Missing, Read, Unreadable };

FileState readWholeFile(const std::string& path, std::string& text) {
    std::error_code error;
    fs::file_status status = fs::status(path, error);
    if (!fs::exists(status)) return FileState::Missing;
    if (!fs::is_regular_file(status)) return FileState::Unreadable;
    std::ifstream in(path, std::ios::binary);
    if (!in) return FileState::Unreadable;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return FileState::Unreadable;
    text = std::move(buffer).str();
    return FileState::Read;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\0'; }  // NUL reads as a space

std::string trimmed(std::string_view text) {
    size_t begin = 0, end = text.size();
    while (begin < end && isBlank(text[begin])) ++begin;
    while (end > begin && isBlank(text[end - 1])) --end;
    return std::string(text.substr(begin, end - begin));
}

char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return asciiLower(x) == asciiLower(y); });
}

// One line of the file, its end ("\n", "\r\n", "\r" or none) kept apart.
struct Line {
    std::string text;
    std::string end;
};

std::vector<Line> splitLines(const std::string& text) {
    std::vector<Line> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t stop = text.find_first_of("\r\n", start);
        if (stop == std::string::npos) {
            lines.push_back({text.substr(start), ""});
            break;
        }
        size_t endLength = (text[stop] == '\r' && stop + 1 < text.size() && text[stop + 1] == '\n') ? 2 : 1;
        lines.push_back({text.substr(start, stop - start), text.substr(stop, endLength)});
        start = stop + endLength;
    }
    return lines;
}

std::optional<std::string> sectionNameOf(const std::string& line) {
    std::string text = trimmed(line);
    if (text.empty() || text[0] != '[') return std::nullopt;
    size_t close = text.find(']');
    if (close == std::string::npos) return std::nullopt;
    return trimmed(std::string_view(text).substr(1, close - 1));
}

std::optional<std::string> keyNameOf(const std::string& line) {
    std::string text = trimmed(line);
    if (text.empty() || text[0] == ';' || text[0] == '#' || text[0] == '[') return std::nullopt;
    size_t equals = text.find('=');
    if (equals == std::string::npos || equals == 0) return std::nullopt;
    return trimmed(std::string_view(text).substr(0, equals));
}

// A value is one line: a line break inside it would start new keys or
// sections in the file, so it becomes a space.
std::string singleLine(std::string value) {
    std::replace_if(
        value.begin(), value.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return value;
}

class ProfileEditor {
public:
    explicit ProfileEditor(const std::string& text) : lines_(splitLines(text)) {
        if (!lines_.empty() && lines_[0].text.rfind(kUtf8Mark, 0) == 0) {
            mark_ = kUtf8Mark;
            lines_[0].text.erase(0, mark_.size());
        }
        lineEnd_ = lines_.empty() || lines_[0].end.empty() ? "\n" : lines_[0].end;
    }

    void set(const std::string& section, const std::string& key, const std::string& value) {
        std::string line = key + "=" + singleLine(value);
        bool inSection = false;
        bool inFirstSection = false;
        std::optional<size_t> insertAfter;  // last entry line of the first matching section
        for (size_t i = 0; i < lines_.size(); ++i) {
            if (auto name = sectionNameOf(lines_[i].text)) {
                inSection = sameName(*name, section);
                inFirstSection = inSection && !insertAfter;
                if (inFirstSection) insertAfter = i;
                continue;
            }
            if (!inSection) continue;
            if (auto name = keyNameOf(lines_[i].text)) {
                if (sameName(*name, key)) {
                    lines_[i].text = line;
                    return;
                }
                if (inFirstSection) insertAfter = i;
            }
        }
        if (insertAfter) insertLine(*insertAfter + 1, line);
        else appendSection(section, line);
    }

    std::string text() const {
        std::string out = mark_;
        for (const Line& line : lines_) out += line.text + line.end;
        return out;
    }

private:
    void insertLine(size_t at, const std::string& text) {
        if (at > 0 && lines_[at - 1].end.empty()) lines_[at - 1].end = lineEnd_;
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), Line{text, lineEnd_});
    }

    void appendSection(const std::string& section, const std::string& entry) {
        if (!lines_.empty()) {
            if (lines_.back().end.empty()) lines_.back().end = lineEnd_;
            if (!trimmed(lines_.back().text).empty()) lines_.push_back({"", lineEnd_});
        }
        lines_.push_back({"[" + section + "]", lineEnd_});
        lines_.push_back({entry, lineEnd_});
    }

    std::vector<Line> lines_;
    std::string mark_;
    std::string lineEnd_;
};

// At most `limit` bytes, never ending inside a UTF-8 sequence.
std::string cutToBytes(const std::string& text, size_t limit) {
    if (text.size() <= limit) return text;
    auto byteAt = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    size_t end = limit;
    while (end > 0 && limit - end < 3 && (byteAt(end) & 0xC0) == 0x80) --end;
    if (end != limit) {
        unsigned char lead = byteAt(end);
        size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        if (lead < 0xC0 || end + length <= limit) end = limit;  // not a cut sequence: plain byte cut
    }
    return text.substr(0, end);
}

}  // namespace

// The parsed file; no parse when the file is missing or unreadable.
struct ProfileSnapshot::Parsed {
    // CSimpleIniA compares names without regard to ASCII case (CSimpleIniCaseA is the
    // case-sensitive one). Multi-key keeps duplicates, and the first one is returned.
    CSimpleIniA ini{false, true, false};
    bool loaded = false;
};

ProfileSnapshot::ProfileSnapshot(const std::string& path) : parsed_(std::make_unique<Parsed>()) {
    std::string text;
    if (readWholeFile(path, text) != FileState::Read) return;
    std::replace(text.begin(), text.end(), '\0', ' ');  // a NUL byte would end the text early
    parsed_->ini.SetSpaces(false);
    parsed_->loaded = parsed_->ini.LoadData(text) >= 0;
}

ProfileSnapshot::~ProfileSnapshot() = default;

std::optional<std::string> ProfileSnapshot::lookUp(const std::string& section, const std::string& key) const {
    if (!parsed_->loaded) return std::nullopt;
    const char* value = parsed_->ini.GetValue(section.c_str(), key.c_str(), nullptr);
    if (!value) return std::nullopt;
    return std::string(value);
}

int32_t ProfileSnapshot::readInt(const std::string& section, const std::string& key, int32_t fallback) const {
    std::optional<std::string> value = lookUp(section, key);
    if (!value || value->empty()) return fallback;
    return leadingInteger(*value);
}

std::string ProfileSnapshot::readString(const std::string& section, const std::string& key, const std::string& fallback,
                                        int bufferSize) const {
    if (bufferSize <= 1) return std::string();
    std::optional<std::string> value = lookUp(section, key);
    return cutToBytes(value ? *value : fallback, static_cast<size_t>(bufferSize - 1));
}

int32_t readProfileInt(const std::string& path, const std::string& section, const std::string& key, int32_t fallback) {
    return ProfileSnapshot(path).readInt(section, key, fallback);
}

std::string readProfileString(const std::string& path, const std::string& section, const std::string& key,
                              const std::string& fallback, int bufferSize) {
    return ProfileSnapshot(path).readString(section, key, fallback, bufferSize);
}

bool writeProfileString(const std::string& path, const std::string& section, const std::string& key,
                        const std::string& value) {
    if (section.empty() || key.empty()) return false;
    return writeProfileStrings(path, {{section, key, value}}).ok();
}

Status writeProfileStrings(const std::string& path, const std::vector<ProfileEntry>& entries) {
    std::string text;
    FileState state = readWholeFile(path, text);
    if (state == FileState::Unreadable)  // never clobber what we cannot read
        return fail(FailureKind::CannotWrite, "cannot read " + path + " to update it");
    ProfileEditor editor(text);
    for (const ProfileEntry& entry : entries) {
        if (entry.section.empty() || entry.key.empty()) return fail(FailureKind::BadInput, "a setting without a name");
        editor.set(entry.section, entry.key, entry.value);
    }
    // The settings survive a power cut whole, and a file the user made private stays so.
    return writeFileAtomically(path, editor.text(), {.keepExistingMode = true, .syncBeforeNaming = true});
}

}  // namespace folivex::platform
