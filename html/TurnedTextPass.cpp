/*
 * Rotates each turned run's position into a frame where its baseline is horizontal, groups the
 * results by angle, and writes each group through the horizontal text pass inside a block that CSS
 * rotates back. The page itself is not changed, since the work is done on copies.
 */
#include "html/TurnedTextPass.h"

#include "html/PageTextPass.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <variant>

namespace folivex::html {

namespace {

constexpr double RadiansPerTenth = std::numbers::pi / 1800;
// Beyond this a turned position is no longer a page's.
constexpr double FarestCoordinate = 1 << 28;

// Takes the run into the frame turned by its orientation: the coordinates
// along its baseline and across it.
bool turnRun(engine::TextRun& run) {
    double radians = run.orientation * RadiansPerTenth;
    double c = std::cos(radians), s = std::sin(radians);
    // At orientation 900 the point (100, 300) becomes along -300, across 100; the block's rotation
    // by -90 degrees takes it back to (100, 300).
    double along = run.exactX * c - run.exactY * s;
    double across = run.exactX * s + run.exactY * c;
    // Written as a negation so that NaN fails too. The limit also keeps the rounded values within
    // int32_t.
    if (!(std::abs(along) < FarestCoordinate && std::abs(across) < FarestCoordinate)) return false;
    run.exactX = along;
    run.exactY = across;
    run.x = int32_t(std::lround(along));
    run.y = int32_t(std::lround(across));
    // Uses exactAdvanceY before it is cleared: at 900 an advance of (0, -10) becomes 10 along the
    // baseline.
    run.exactAdvance = run.exactAdvance * c - run.exactAdvanceY * s;
    run.exactAdvanceY = 0;
    run.advance = int32_t(std::lround(std::clamp(run.exactAdvance, -FarestCoordinate, FarestCoordinate)));
    run.orientation = 0;
    run.hidden = true;
    return true;
}

}  // namespace

std::vector<TurnedText> turnedTextOf(const engine::PageContent& page) {
    std::vector<TurnedText> turned;
    for (const engine::PageElement& element : page.elements) {
        const auto* run = std::get_if<engine::TextRun>(&element);
        if (!run || run->orientation == 0) continue;
        engine::TextRun copy = *run;
        if (!turnRun(copy)) continue;
        // The search compares with the original run, as the copy's orientation is already 0.
        auto group = std::find_if(turned.begin(), turned.end(),
                                  [&](const TurnedText& t) { return t.orientation == run->orientation; });
        if (group == turned.end()) {
            turned.push_back(TurnedText{run->orientation, std::make_unique<engine::PageContent>()});
            // push_back may have moved the elements, so the iterator is taken anew.
            group = turned.end() - 1;
        }
        group->runs->elements.emplace_back(std::move(copy));
    }
    return turned;
}

void addTurnedStyles(FontClassTable& classes, const std::vector<TurnedText>& turned) {
    // Must run before the blocks are appended, because that step gets the table as const and
    // cannot add classes.
    for (const TurnedText& group : turned) classes.addStylesOf(*group.runs);
}

int appendTurnedTextBlocks(std::string& out, const std::vector<TurnedText>& turned, const FontClassTable& classes,
                           int64_t top) {
    int fitted = 0;
    for (const TurnedText& group : turned) {
        char head[200];
        // The rotation turns the block's frame back onto the page: CSS turns
        // clockwise, the orientation counts counter-clockwise.
        std::snprintf(head, sizeof head,
                      "<div data-turn=\"1\" style=\"position:absolute;left:0;top:%lldpx;transform-origin:0 0;"
                      "transform:rotate(-%d.%ddeg)\">\n",
                      static_cast<long long>(top), int(group.orientation / 10), int(group.orientation % 10));
        out += head;
        fitted += appendTextBlocks(out, *group.runs, classes, 0);
        out += "</div>\n";
    }
    return fitted;
}

}  // namespace folivex::html
