/*
 * Prints text, passing it through an escaping step when the stream is a terminal. visibleControls
 * walks the text one UTF-8 sequence at a time and either copies the sequence or writes its escape;
 * printText decides by the stream, and printLine adds the line end after that, so it is not
 * escaped.
 */
#include "cli/ConsoleText.h"

#include "platform/Utf8.h"

#include <unistd.h>

#include <cstdarg>

namespace folivex::cli {

namespace {

void appendEscape(std::string& out, const char* prefix, int digits, unsigned value) {
    char text[12];
    std::snprintf(text, sizeof text, "%s%0*x", prefix, digits, value);
    out += text;
}

// The length of the well-formed UTF-8 sequence at text[at]; 0 when it is not one.
size_t utf8LengthAt(std::string_view text, size_t at) {
    // The lead byte gives the expected length, and isUtf8 then judges the whole sequence. A stray
    // continuation byte (80 to BF) or a sequence cut off by the end of the text gives 0.
    unsigned char lead = static_cast<unsigned char>(text[at]);
    size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || at + length > text.size()) return 0;
    return platform::isUtf8(text.substr(at, length)) ? length : 0;
}

// U+0080 to U+009F: C2 80 to C2 9F.
bool isC1Control(std::string_view sequence) {
    // The sequence is known to be well-formed here, so its second byte is at least 0x80 and just
    // the upper end needs a test.
    return sequence.size() == 2 && static_cast<unsigned char>(sequence[0]) == 0xC2 &&
           static_cast<unsigned char>(sequence[1]) <= 0x9F;
}

bool isTerminal(std::FILE* stream) { return isatty(fileno(stream)) != 0; }

}  // namespace

std::string visibleControls(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        unsigned char byte = static_cast<unsigned char>(text[at]);
        size_t length = utf8LengthAt(text, at);
        std::string_view sequence = text.substr(at, length);
        if (length == 0 || byte < 0x20 || byte == 0x7F) appendEscape(out, "\\x", 2, byte);
        else if (isC1Control(sequence)) appendEscape(out, "\\u", 4, static_cast<unsigned char>(sequence[1]));
        else out += sequence;
        // After a bad byte the walk moves on by one, so a good sequence right behind it is still
        // recognised.
        at += length == 0 ? 1 : length;
    }
    return out;
}

void printText(std::FILE* stream, std::string_view text) {
    std::string shown = isTerminal(stream) ? visibleControls(text) : std::string(text);
    std::fwrite(shown.data(), 1, shown.size(), stream);
}

void printLine(std::FILE* stream, std::string_view text) {
    printText(stream, text);
    std::fputc('\n', stream);
}

std::string formatText(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    std::va_list again;
    // The measuring call uses up its argument list, so the second call needs a copy made
    // beforehand.
    va_copy(again, arguments);
    int size = std::vsnprintf(nullptr, 0, format, arguments);
    va_end(arguments);
    std::string text(size > 0 ? size_t(size) : 0, '\0');
    // The extra byte is for the NUL, which lands on the string's own terminator.
    if (size > 0) std::vsnprintf(text.data(), text.size() + 1, format, again);
    va_end(again);
    return text;
}

}  // namespace folivex::cli
