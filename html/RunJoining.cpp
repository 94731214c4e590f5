/*
 * Compares a run with the one before it to find duplicates and missing word spaces, and formats
 * pixel values for CSS through one shared buffer routine, so that the zero test agrees with the
 * text written.
 */
#include "html/RunJoining.h"

#include <charconv>

namespace folivex::html {

bool isDuplicate(const engine::TextRun& run, const PreviousRun& previous) {
    return run.x == previous.x && run.y == previous.y && run.text == previous.text;
}

bool spaceDue(const engine::TextRun& run, const PreviousRun& previous) {
    if (previous.size == 0) return false;
    double gap = run.exactX - previous.exactAdvance - previous.exactX;
    // With size 20 the threshold is 3 pixels: after a run at 100 with advance 10, one at 114 gets
    // a space and one at 112 does not.
    return gap > 0.15 * double(previous.size);
}

bool isCollapsibleSpace(const engine::TextRun& run) {
    for (char16_t unit : run.text) {
        if (unit != u' ' && unit != u'\t' && unit != u'\n' && unit != u'\r' && unit != u'\f') return false;
    }
    return true;
}

namespace {

// pixelText's characters in `text`; answers their end.
char* formatPixels(char (&text)[48], double pixels) {
    // Whatever the locale's decimal point: the text goes into CSS.
    std::to_chars_result end = std::to_chars(text, text + sizeof text, pixels, std::chars_format::fixed, 2);
    // A number too long for the buffer is written as 0.
    if (end.ec != std::errc()) {
        text[0] = '0';
        return text + 1;
    }
    // The point stops the trimming, so 100.00 becomes 100 and 12.50 becomes 12.5.
    char* last = end.ptr;
    while (last[-1] == '0') --last;
    if (last[-1] == '.') --last;
    // -0.004 is trimmed to -0, which becomes 0.
    if (last - text == 2 && text[0] == '-' && text[1] == '0') {
        text[0] = '0';
        return text + 1;
    }
    return last;
}

}  // namespace

std::string pixelText(double pixels) {
    char text[48];
    return std::string(text, formatPixels(text, pixels));
}

void appendPixelText(std::string& out, double pixels) {
    char text[48];
    out.append(text, formatPixels(text, pixels));
}

bool writtenAsZero(double pixels) {
    char text[48];
    return formatPixels(text, pixels) - text == 1 && text[0] == '0';
}

}  // namespace folivex::html
