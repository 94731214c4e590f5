/*
 * Reads blanks, one sign and digits in a single pass; "+-5" gives 0, as the second sign ends the
 * number.
 */
#include "platform/NumberText.h"

#include <algorithm>

namespace folivex::platform {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

int32_t leadingInteger(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // The negative side reaches one further, 2147483648 against 2147483647, so INT32_MIN can be
    // read exactly. The magnitude is capped after each digit, which keeps the next multiplication
    // by ten far inside 64 bits.
    const int64_t limit = negative ? -int64_t(INT32_MIN) : INT32_MAX;
    int64_t magnitude = 0;
    for (; i < text.size() && isDigit(text[i]); ++i)
        magnitude = std::min<int64_t>(limit, magnitude * 10 + (text[i] - '0'));  // saturates, never overflows
    return int32_t(negative ? -magnitude : magnitude);
}

}  // namespace folivex::platform
