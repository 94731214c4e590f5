// Accents set as glyphs of their own (TeX's \accent): a spacing accent drawn
// over a letter becomes part of the letter's text, composed into the one
// precomposed character (NFC) that a reader searches for and copies.
#pragma once

#include "engine/PageContent.h"

#include <optional>

namespace folivex::engine {

// The combining mark a spacing accent stands for (acute, grave, circumflex,
// tilde, macron, breve, dot, dieresis, ring, cedilla, ogonek, double
// acute, caron; a combining mark stands for itself); none for any other
// text.
std::optional<char32_t> combiningMarkOf(const std::u16string& text);

// The letter with the mark composed (a dotless i or j takes its dot back
// under the mark); none when Unicode has no precomposed character for them.
std::optional<char16_t> composedLetter(char16_t letter, char32_t mark);

// Whether `accent` is drawn over `letter`: both upright and shown alike,
// of like size, the accent's middle within the letter's advance and its
// baseline less than an em from the letter's.
bool isDrawnOver(const TextRun& accent, const TextRun& letter);

// The letter's text with the accent's mark composed into it, when the
// accent is drawn over the letter and a precomposed character exists.
std::optional<std::u16string> composeAccent(const TextRun& accent, const TextRun& letter);

}  // namespace folivex::engine
