// PDF font names replaced by installed face names, read from "config.ini"
// (section "FontNameMapping"). The file is read at the first lookup and
// again, at most once a page, until it holds a positive "FontCount"; after
// that it is never read again.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace folivex::engine {

class FontNameMap {
public:
    // Looks for "config.ini" in the settings folder, then the program folder.
    FontNameMap() = default;
    // Reads exactly `path` (tests, other configurations).
    explicit FontNameMap(std::string path) : fixedPath_(std::move(path)) {}

    // When `name` equals a mapped PDF name (byte for byte; the first pair
    // wins), replaces it by that pair's face name and answers true.
    bool lookup(std::string& name);
    bool loaded() const { return loaded_; }
    // A missing or empty file is looked for again at the next lookup after
    // this call (the text capture calls it at the start of every page), not
    // at every glyph.
    void retryLoad() { triedLoading_ = false; }

    // Values longer than this many bytes are cut.
    static constexpr int MaxNameBytes = 31;

private:
    void load();
    std::string configPath() const;

    std::string fixedPath_;
    bool loaded_ = false;
    bool triedLoading_ = false;
    std::vector<std::string> pdfNames_;
    std::vector<std::string> osNames_;
    std::unordered_map<std::string, size_t> pairOf_;  // PDF name -> its first pair, looked up at every run
    static constexpr size_t NoPair = size_t(-1);
    bool lastAnswered_ = false;  // the last lookup, kept until the pairs change
    std::string lastName_;
    size_t lastPair_ = NoPair;
};

}  // namespace folivex::engine
