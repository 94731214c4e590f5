// Checking written web fonts with the tools browsers and font people use:
// the OpenType sanitizer and fontTools read the WOFF2 bytes from a file.
#pragma once

#include "support/ScratchFolder.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace folivex::test {

inline std::vector<uint8_t> readBytes(const std::string& path) {
    std::string text = readText(path);
    return {text.begin(), text.end()};
}

inline void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    writeText(path, std::string(bytes.begin(), bytes.end()));
}

// Runs a command, returning its exit status and (through `output`) what it printed.
inline int runCommand(const std::string& command, std::string* output = nullptr) {
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return -1;
    std::string text;
    char buffer[4096];
    size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, got);
    int status = pclose(pipe);
    if (output) *output = text;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What fontTools reads back from a font.
struct FontReadBack {
    bool read = false;
    std::string report;  // everything the reader printed, for failure messages
    int glyphs = 0, charStrings = 0, unitsPerEm = 0;
    int ascent = 0, descent = 0;
    std::string verticalMetrics;  // "typo A D win A D fsType F useTypo U"
    std::string family;
    std::map<char32_t, int> advances;  // cmap code point -> hmtx advance
};

inline FontReadBack readBack(const std::string& fontPath) {
    FontReadBack font;
    if (runCommand("/usr/bin/python3 " FOLIVEX_SOURCE_DIR "/tests/webfont/read-font.py " + fontPath, &font.report) != 0)
        return font;
    std::istringstream lines(font.report);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (key == "glyphs") words >> font.glyphs;
        else if (key == "charstrings") words >> font.charStrings;
        else if (key == "upem") words >> font.unitsPerEm;
        else if (key == "ascent") words >> font.ascent >> key >> font.descent;
        else if (key == "typo") font.verticalMetrics = line;
        else if (key == "family") words >> font.family;
        else if (key == "cmap") {
            unsigned long code = 0;
            int advance = 0;
            words >> code >> advance;
            font.advances[char32_t(code)] = advance;
        }
    }
    font.read = true;
    return font;
}

// True when the sanitizer browsers run accepts the font; its complaint otherwise.
inline bool sanitizes(const std::string& fontPath, std::string* complaint = nullptr) {
    return runCommand("ots-sanitize " + fontPath, complaint) == 0;
}

}  // namespace folivex::test
