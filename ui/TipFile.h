// The tip of the day's reading of "tips.txt" and its place in the "Tips"
// section of "Settings.ini": which tip comes next, whether the tips show at
// start-up, and the file's modification time, so that a changed file starts
// again from its first tip.
#pragma once

#include <QString>

#include <cstdio>
#include <memory>
#include <string>

namespace folivex::ui {

class TipFile {
public:
    // Reads the settings, opens the tips file, positions it and takes the
    // next tip (the creation step of the tip of the day).
    TipFile(std::string tipsPath, std::string settingsPath);

    bool isOpen() const { return file_ != nullptr; }
    // The current tip; the missing-file message when the file could not be
    // opened; empty when the file holds no tip line.
    QString tip() const { return tip_; }
    // False when the stored position could not be taken or the file could
    // not be read again from its start ("Trouble reading the tips file").
    bool readOk() const { return readOk_; }

    bool showAtStartup() const { return showAtStartup_; }
    void setShowAtStartup(bool show) { showAtStartup_ = show; }

    // Takes the next tip line, going round to the start at the end of the
    // file. Answers readOk().
    bool nextTip();
    // Writes "TipOfDay"; false when it could not be written.
    bool storeShowAtStartup() const;
    // Writes "FilePos", the place after the current tip (when the file is
    // open); false when it could not be written.
    bool storePosition() const;
    const std::string& settingsPath() const { return settingsPath_; }

    static QString missingFileMessage();
    static QString troubleReadingMessage();
    // The file's modification time as the C library's ctime() writes it,
    // without the line end; empty when it cannot be read.
    static std::string modificationStamp(const std::string& path);

private:
    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    bool readLine(std::string& line);
    bool store(const std::string& key, const std::string& value) const;
    void positionAt(long position);

    std::string tipsPath_;
    std::string settingsPath_;
    std::unique_ptr<std::FILE, FileCloser> file_;
    QString tip_;
    bool showAtStartup_ = true;
    bool readOk_ = true;
};

}  // namespace folivex::ui
