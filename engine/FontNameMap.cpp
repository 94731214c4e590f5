#include "engine/FontNameMap.h"

#include "platform/AppFolders.h"
#include "platform/ProfileFile.h"

#include <filesystem>
#include <system_error>

namespace folivex::engine {

namespace {

constexpr const char* ConfigFile = "config.ini";
constexpr const char* Section = "FontNameMapping";
constexpr int NameBuffer = FontNameMap::MaxNameBytes + 1;
constexpr const char* MissingName = "Default";
// More pairs than anyone writes by hand; a larger count is a damaged file.
constexpr int MaxPairs = 4096;

std::string readName(const platform::ProfileSnapshot& file, const std::string& key, const char* fallback) {
    return file.readString(Section, key, fallback, NameBuffer);
}

}  // namespace

std::string FontNameMap::configPath() const {
    if (!fixedPath_.empty()) return fixedPath_;
    std::error_code error;
    std::string inSettings = platform::settingsFolder() + ConfigFile;
    if (std::filesystem::is_regular_file(inSettings, error)) return inSettings;
    return platform::programFolder() + ConfigFile;
}

void FontNameMap::load() {
    if (loaded_ || triedLoading_) return;
    triedLoading_ = true;
    platform::ProfileSnapshot file(configPath());
    int count = file.readInt(Section, "FontCount", 0);
    if (count <= 0) return;
    if (count > MaxPairs) count = MaxPairs;
    pdfNames_.clear();
    osNames_.clear();
    pairOf_.clear();
    lastAnswered_ = false;
    for (int i = 1; i <= count; ++i) {
        std::string number = std::to_string(i);
        pdfNames_.push_back(readName(file, "PdfFontName" + number, MissingName));
        osNames_.push_back(readName(file, "OsFontName" + number, MissingName));
        pairOf_.try_emplace(pdfNames_.back(), pdfNames_.size() - 1);  // the first pair wins
    }
    loaded_ = true;
}

bool FontNameMap::lookup(std::string& name) {
    load();
    // Runs come a font at a time: the last name's answer serves again.
    if (!lastAnswered_ || name != lastName_) {
        auto pair = pairOf_.find(name);
        lastName_ = name;
        lastPair_ = pair == pairOf_.end() ? NoPair : pair->second;
        lastAnswered_ = true;
    }
    if (lastPair_ == NoPair) return false;
    name = osNames_[lastPair_];
    return true;
}

}  // namespace folivex::engine
