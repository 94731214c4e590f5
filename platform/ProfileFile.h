// Reading and writing sectioned key=value files ("Settings.ini",
// "config.ini"). Section and key names match without regard to case.
#pragma once

#include "platform/Result.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace folivex::platform {

// The decimal number at the start of the value; `fallback` when the file,
// the section or the key is missing.
int32_t readProfileInt(const std::string& path, const std::string& section, const std::string& key, int32_t fallback);
// The value cut to bufferSize - 1 bytes; `fallback` when the key is missing.
std::string readProfileString(const std::string& path, const std::string& section, const std::string& key,
                              const std::string& fallback, int bufferSize);
// One reading of a profile file, for many reads in a row: the file is read
// and parsed once, when the snapshot is made. The reads answer as the
// functions above do.
class ProfileSnapshot {
public:
    explicit ProfileSnapshot(const std::string& path);
    ~ProfileSnapshot();
    ProfileSnapshot(const ProfileSnapshot&) = delete;
    ProfileSnapshot& operator=(const ProfileSnapshot&) = delete;

    int32_t readInt(const std::string& section, const std::string& key, int32_t fallback) const;
    std::string readString(const std::string& section, const std::string& key, const std::string& fallback,
                           int bufferSize) const;

private:
    std::optional<std::string> lookUp(const std::string& section, const std::string& key) const;

    struct Parsed;
    std::unique_ptr<Parsed> parsed_;
};

struct ProfileEntry {
    std::string section, key, value;
};

// Creates a missing file or section. A failed write is silent (returns false).
bool writeProfileString(const std::string& path, const std::string& section, const std::string& key,
                        const std::string& value);
// Sets every entry in one write: the new file is written beside the old one
// and renamed over it, so a failure leaves the old file whole. Creates a
// missing file and its sections (not its folder).
Status writeProfileStrings(const std::string& path, const std::vector<ProfileEntry>& entries);

}  // namespace folivex::platform
