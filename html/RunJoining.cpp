#include "html/RunJoining.h"

#include <charconv>

namespace folivex::html {

bool isDuplicate(const engine::TextRun& run, const PreviousRun& previous) {
    return run.x == previous.x && run.y == previous.y && run.text == previous.text;
}

bool spaceDue(const engine::TextRun& run, const PreviousRun& previous) {
    if (previous.size == 0) return false;
    double gap = run.exactX - previous.exactAdvance - previous.exactX;
    return gap > 0.15 * double(previous.size);
}

bool isCollapsibleSpace(const engine::TextRun& run) {
    for (char16_t unit : run.text) {
        if (unit != u' ' && unit != u'\t' && unit != u'\n' && unit != u'\r' && unit != u'\f') return false;
    }
    return true;
}

std::string pixelText(double pixels) {
    // Whatever the locale's decimal point: the text goes into CSS.
    char text[48];
    std::to_chars_result end = std::to_chars(text, text + sizeof text, pixels, std::chars_format::fixed, 2);
    if (end.ec != std::errc()) return "0";
    std::string out(text, end.ptr);
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
    if (out == "-0") out = "0";
    return out;
}

}  // namespace folivex::html
