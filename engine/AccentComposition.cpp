/*
 * Merges a separately drawn accent glyph into the letter beneath it. composeAccent runs the steps
 * from cheap to costly: the accent's text is mapped to a combining mark, the two runs are compared
 * by size and position, and only then is GLib asked for the composed character. Any step that
 * fails gives none, which leaves both runs as they were.
 */
#include "engine/AccentComposition.h"

#include <glib.h>

#include <cmath>
#include <cstdlib>

namespace folivex::engine {

namespace {

struct SpacingAccent {
    char16_t spacing;
    char32_t combining;
};

constexpr SpacingAccent SpacingAccents[] = {
    {u'\u00B4', U'\u0301'}, {u'`', U'\u0300'},      {u'\u02C6', U'\u0302'}, {u'^', U'\u0302'},
    {u'\u02DC', U'\u0303'}, {u'~', U'\u0303'},      {u'\u00AF', U'\u0304'}, {u'\u02C9', U'\u0304'},
    {u'\u02D8', U'\u0306'}, {u'\u02D9', U'\u0307'}, {u'\u00A8', U'\u0308'}, {u'\u02DA', U'\u030A'},
    {u'\u02DD', U'\u030B'}, {u'\u02C7', U'\u030C'}, {u'\u00B8', U'\u0327'}, {u'\u02DB', U'\u0328'},
};

// The spacing accents outside ASCII start at the diaeresis.
constexpr char16_t LowestNonAsciiAccent = u'\u00A8';

constexpr char16_t DotlessI = u'\u0131';
constexpr char16_t DotlessJ = u'\u0237';
// Sizes of accent and letter further apart than this are no accent of it.
constexpr double MostSizeRatio = 1.5;

bool isCombiningMark(char16_t unit) { return unit >= 0x0300 && unit <= 0x036F; }

}  // namespace

std::optional<char32_t> combiningMarkOf(const std::u16string& text) {
    // A single UTF-16 unit is needed, so a run of several characters is never taken for an accent.
    if (text.size() != 1) return std::nullopt;
    // Asked for every glyph: the letters and digits of ASCII are no accents.
    if (text[0] < LowestNonAsciiAccent && text[0] != u'`' && text[0] != u'^' && text[0] != u'~') return std::nullopt;
    if (isCombiningMark(text[0])) return text[0];
    for (const SpacingAccent& accent : SpacingAccents) {
        if (accent.spacing == text[0]) return accent.combining;
    }
    return std::nullopt;
}

std::optional<char16_t> composedLetter(char16_t letter, char32_t mark) {
    // Unicode composes i with an acute, but has no composition for the dotless letter.
    if (letter == DotlessI) letter = u'i';
    if (letter == DotlessJ) letter = u'j';
    if (!g_unichar_isalpha(letter)) return std::nullopt;
    gunichar composed = 0;
    // The result is one UTF-16 unit, so a character that would need a surrogate pair is refused.
    if (!g_unichar_compose(letter, mark, &composed) || composed > 0xFFFF) return std::nullopt;
    return char16_t(composed);
}

bool isDrawnOver(const TextRun& accent, const TextRun& letter) {
    if (accent.orientation != 0 || letter.orientation != 0 || accent.hidden != letter.hidden) return false;
    if (accent.size <= 0 || letter.size <= 0) return false;
    // Sizes 10 and 12 give 0.83 and pass; 20 and 12 give 1.67 and fail. The positive sizes checked
    // above keep the division sound.
    double ratio = double(accent.size) / letter.size;
    if (ratio > MostSizeRatio || ratio < 1 / MostSizeRatio) return false;
    double middle = accent.exactX + accent.exactAdvance / 2;
    // The advance can be negative, so the edges are sorted. A letter at 100 with advance 5 spans
    // 100 to 105; an accent at 101 with advance 3 has its middle at 102.5 and lies over it.
    double left = std::min(letter.exactX, letter.exactX + letter.exactAdvance);
    double right = std::max(letter.exactX, letter.exactX + letter.exactAdvance);
    // An accent of no width sits at the letter's origin.
    return middle >= left && middle < right && std::abs(accent.exactY - letter.exactY) < letter.size;
}

std::optional<std::u16string> composeAccent(const TextRun& accent, const TextRun& letter) {
    std::optional<char32_t> mark = combiningMarkOf(accent.text);
    if (!mark || letter.text.size() != 1 || !isDrawnOver(accent, letter)) return std::nullopt;
    std::optional<char16_t> composed = composedLetter(letter.text[0], *mark);
    if (!composed) return std::nullopt;
    return std::u16string(1, *composed);
}

}  // namespace folivex::engine
