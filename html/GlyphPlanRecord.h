// The record, kept beside the document's web fonts, of the glyph plan they
// were written from: which glyph of which font program (known by its
// fingerprint) is which code point in which web font, and which characters
// the font of zero-width glyphs holds. It lets a stopped conversion leave
// the fonts of an earlier one alone when they already draw everything its
// pages use.
//
// The rule: a complete conversion writes its own fonts and their record,
// as always. A stopped one keeps the fonts in the folder when their record
// holds every line of its own plan's record (a plan grows page by page in
// page order, so a run of the same PDF with the same options that stops
// after page k planned exactly what the complete run had after page k);
// the pages the earlier run wrote after k then keep their glyphs. A plan
// the record does not hold (other options, another PDF, no record) gets
// fonts of its own. The record goes before the fonts are rewritten and is
// written again only after them, so a run killed between the two leaves
// no record that claims more than the fonts hold.
#pragma once

#include "platform/Result.h"

#include "engine/EmbeddedFonts.h"
#include "html/GlyphPlan.h"

#include <optional>
#include <string>
#include <string_view>

namespace folivex::html {

// The plan as the record's text: one line per font, per planned glyph and
// per zero-width character, in a fixed order, so that equal plans give
// equal text.
std::string glyphPlanRecord(const GlyphPlan& plan, const engine::EmbeddedFonts& fonts);

// Whether every line of `current` is a line of `earlier`: fonts written from
// `earlier` draw every glyph of `current` where its pages expect it.
bool recordHolds(std::string_view earlier, std::string_view current);

// The record in `outputFolder` (ending in a separator); nothing when there
// is none or it cannot be read.
std::optional<std::string> readGlyphPlanRecord(const std::string& outputFolder);
// Written atomically; the failure says why it could not be.
platform::Status writeGlyphPlanRecord(const std::string& outputFolder, const std::string& record);
// Before the fonts change: no record is better than a wrong one.
void removeGlyphPlanRecord(const std::string& outputFolder);

}  // namespace folivex::html
