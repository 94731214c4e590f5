/*
 * Walks through a text file of tips and remembers the place between runs. The constructor reads
 * the settings, falls back to offset 0 when the file's modification stamp differs from the stored
 * one, and takes a first tip through positionAt and nextTip. From then on the open file's own read
 * position is the cursor: nextTip moves it past one tip line, and storePosition saves where it
 * stands.
 */
#include "ui/TipFile.h"

#include "platform/ProfileFile.h"

#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <system_error>

namespace folivex::ui {

namespace {

const std::string Section = "Tips";
constexpr size_t MaxTipLength = 999;
constexpr int StampBufferSize = 128;

// Blank lines, indented lines and lines starting with ';' are skipped, so a tip has to start in
// the first column.
bool isTipLine(const std::string& line) {
    if (line.empty()) return false;
    char first = line.front();
    return first != ' ' && first != '\t' && first != '\r' && first != '\n' && first != ';';
}

}  // namespace

QString TipFile::missingFileMessage() { return QStringLiteral("Tips file does not exist in the prescribed directory"); }

QString TipFile::troubleReadingMessage() { return QStringLiteral("Trouble reading the tips file"); }

std::string TipFile::modificationStamp(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return {};
    char text[64] = {};
    std::time_t modified = status.st_mtime;
    if (ctime_r(&modified, text) == nullptr) return {};
    std::string stamp(text);
    while (!stamp.empty() && (stamp.back() == '\n' || stamp.back() == '\r')) stamp.pop_back();
    return stamp;
}

TipFile::TipFile(std::string tipsPath, std::string settingsPath)
    : tipsPath_(std::move(tipsPath)), settingsPath_(std::move(settingsPath)) {
    showAtStartup_ = platform::readProfileInt(settingsPath_, Section, "TipOfDay", 1) != 0;
    long position = platform::readProfileInt(settingsPath_, Section, "FilePos", 0);

    file_.reset(std::fopen(tipsPath_.c_str(), "r"));
    if (!file_) {
        tip_ = missingFileMessage();
        return;
    }
    std::string stamp = modificationStamp(tipsPath_);
    if (stamp != platform::readProfileString(settingsPath_, Section, "TimeStamp", "", StampBufferSize)) {
        store("TimeStamp", stamp);  // a failure shows when the state is stored
        position = 0;
    }
    positionAt(position);
}

void TipFile::positionAt(long position) {
    // An offset past the end still seeks without error; nextTip then meets the end of the file and
    // goes round. A refused position leaves the tip empty.
    if (position < 0 || std::fseek(file_.get(), position, SEEK_SET) != 0) {
        readOk_ = false;
        return;
    }
    nextTip();
}

// One line without its line end, at most MaxTipLength characters kept;
// false at the end of the file.
bool TipFile::readLine(std::string& line) {
    line.clear();
    int c = std::fgetc(file_.get());
    if (c == EOF) return false;
    while (c != EOF && c != '\n') {
        // Characters past the limit are read but dropped, so the next call starts at the next line
        // and not in the middle of this one.
        if (line.size() < MaxTipLength) line.push_back(char(c));
        c = std::fgetc(file_.get());
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

bool TipFile::nextTip() {
    if (!file_) return false;
    bool wentRound = false;
    std::string line;
    // After the last tip the saved offset is the end of the file, so the next start reads nothing,
    // seeks to 0 and takes the first tip. The second end of file stops the loop when there are no
    // tip lines.
    for (;;) {
        if (readLine(line)) {
            if (!isTipLine(line)) continue;
            tip_ = QString::fromUtf8(line.data(), qsizetype(line.size()));
            readOk_ = true;
            return true;
        }
        if (wentRound) {  // a whole pass found no tip line
            tip_.clear();
            return true;
        }
        if (std::fseek(file_.get(), 0, SEEK_SET) != 0) {
            readOk_ = false;
            return false;
        }
        wentRound = true;
    }
}

// The settings folder is made when first needed: on a first start it does
// not exist yet.
bool TipFile::store(const std::string& key, const std::string& value) const {
    std::error_code ignored;
    std::filesystem::path folder = std::filesystem::path(settingsPath_).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
    return platform::writeProfileString(settingsPath_, Section, key, value);
}

bool TipFile::storeShowAtStartup() const { return store("TipOfDay", showAtStartup_ ? "1" : "0"); }

bool TipFile::storePosition() const {
    // Without an open file there is no place to save, which counts as success and leaves the
    // stored one alone.
    if (!file_) return true;
    long position = std::ftell(file_.get());
    return position < 0 || store("FilePos", std::to_string(position));
}

}  // namespace folivex::ui
