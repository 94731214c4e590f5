/*
 * Answers name lookups from pairs read out of the configuration file. lookup calls load, which
 * takes the pairs from the shared block, reading the file first if no sharing map has done so.
 * Pairs once read are constant, so the search itself needs no lock.
 */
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
    // With the error code passed in, a failed check does not throw and counts as no file there.
    if (std::filesystem::is_regular_file(inSettings, error)) return inSettings;
    return platform::programFolder() + ConfigFile;
}

void FontNameMap::sharePairs(const FontNameMap& other) {
    shared_ = other.shared_;
    triedLoading_ = false;
}

std::shared_ptr<const FontNameMap::Pairs> FontNameMap::readPairs() const {
    platform::ProfileSnapshot file(configPath());
    int count = file.readInt(Section, "FontCount", 0);
    // Null rather than an empty set, so that load can try again after retryLoad.
    if (count <= 0) return nullptr;
    if (count > MaxPairs) count = MaxPairs;
    auto pairs = std::make_shared<Pairs>();
    // Keys count from 1: a FontCount of 2 reads PdfFontName1, OsFontName1, PdfFontName2 and
    // OsFontName2.
    for (int i = 1; i <= count; ++i) {
        std::string number = std::to_string(i);
        pairs->pdfNames.push_back(readName(file, "PdfFontName" + number, MissingName));
        pairs->osNames.push_back(readName(file, "OsFontName" + number, MissingName));
        pairs->pairOf.try_emplace(pairs->pdfNames.back(), pairs->pdfNames.size() - 1);  // the first pair wins
    }
    return pairs;
}

void FontNameMap::load() {
    if (pairs_ || triedLoading_) return;
    triedLoading_ = true;
    // Held during the reading as well: a second thread waits here and then finds the pairs instead
    // of reading the file again.
    std::lock_guard<std::mutex> lock(shared_->mutex);
    if (!shared_->pairs) shared_->pairs = readPairs();
    pairs_ = shared_->pairs;
    lastAnswered_ = false;
}

bool FontNameMap::lookup(std::string& name) {
    load();
    if (!pairs_) return false;
    // Runs come a font at a time: the last name's answer serves again.
    if (!lastAnswered_ || name != lastName_) {
        auto pair = pairs_->pairOf.find(name);
        // Kept before name is overwritten below, since the next run is compared by its PDF name.
        // Names without a pair are remembered too, as NoPair.
        lastName_ = name;
        lastPair_ = pair == pairs_->pairOf.end() ? NoPair : pair->second;
        lastAnswered_ = true;
    }
    if (lastPair_ == NoPair) return false;
    name = pairs_->osNames[lastPair_];
    return true;
}

}  // namespace folivex::engine
