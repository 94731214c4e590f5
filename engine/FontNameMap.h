// PDF font names replaced by installed face names, read from "config.ini"
// (section "FontNameMapping"). The file is read at the first lookup and
// again, at most once a page, until it holds a positive "FontCount"; after
// that it is never read again. Maps that share their pairs (the documents
// of one file opened for several threads) read the file once between them.
#pragma once

#include <memory>
#include <mutex>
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
    bool loaded() const { return pairs_ != nullptr; }
    // From now on this map takes its pairs from those `other` reads, or
    // has read, and they from this one's: the file is read once for both.
    // Both read the same file. Either may be used on another thread.
    void sharePairs(const FontNameMap& other);
    // A missing or empty file is looked for again at the next lookup after
    // this call (the text capture calls it at the start of every page), not
    // at every glyph.
    void retryLoad() { triedLoading_ = false; }

    // Values longer than this many bytes are cut.
    static constexpr int MaxNameBytes = 31;

private:
    // The pairs as read; never changed once read.
    struct Pairs {
        std::vector<std::string> pdfNames;
        std::vector<std::string> osNames;
        std::unordered_map<std::string, size_t> pairOf;  // PDF name -> its first pair, looked up at every run
    };
    // The pairs of the maps that share them, once one of them has read them.
    struct SharedPairs {
        std::mutex mutex;
        std::shared_ptr<const Pairs> pairs;
    };

    void load();
    std::shared_ptr<const Pairs> readPairs() const;
    std::string configPath() const;

    std::string fixedPath_;
    bool triedLoading_ = false;
    std::shared_ptr<const Pairs> pairs_;  // null until read
    std::shared_ptr<SharedPairs> shared_ = std::make_shared<SharedPairs>();
    static constexpr size_t NoPair = size_t(-1);
    bool lastAnswered_ = false;  // the last lookup, kept until the pairs change
    std::string lastName_;
    size_t lastPair_ = NoPair;
};

}  // namespace folivex::engine
