// Writing Type 2 charstrings. Every operand is the difference of two
// points kept on one grid, so the rounding of one step never carries into
// the next. The grid is the font unit where a unit is a thousandth of an
// em or less: a whole number takes one to three bytes where a fraction
// takes five, and the thirds and halves that raising TrueType's curves
// leaves lie well under a thousandth of an em from it (a twentieth of a
// pixel at 100 pixels to the em). Coarser units keep 16.16 fixed point,
// the finest a charstring number can say.
#include "webfont/CharString.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace folivex::webfont {

using platform::fail;
using platform::FailureKind;
using platform::Result;

namespace {

constexpr uint8_t RLineTo = 5, RRCurveTo = 8, EndChar = 14, RMoveTo = 21;
constexpr size_t MostOperands = 48;  // the charstring argument stack
constexpr int64_t One = 65536;
// Coordinates beyond this are no glyph's (and would overflow the fixed point).
constexpr double FarthestCoordinate = 1 << 20;
// Units per em from which points are rounded to whole units.
constexpr unsigned WholeUnitsFromEm = 1000;

class CharStringWriter {
public:
    explicit CharStringWriter(bool wholeUnits) : wholeUnits_(wholeUnits) {}

    bool point(PathPoint p) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::fabs(p.x) > FarthestCoordinate ||
            std::fabs(p.y) > FarthestCoordinate)
            return false;
        int64_t x = onGrid(p.x), y = onGrid(p.y);
        bool fits = operand(x - x_) && operand(y - y_);
        x_ = x;
        y_ = y;
        return fits;
    }
    void integer(int32_t value) {
        if (value >= -107 && value <= 107) {
            out_.push_back(uint8_t(value + 139));
        } else if (value >= 108 && value <= 1131) {
            value -= 108;
            out_.push_back(uint8_t(247 + (value >> 8)));
            out_.push_back(uint8_t(value));
        } else if (value >= -1131 && value <= -108) {
            value = -value - 108;
            out_.push_back(uint8_t(251 + (value >> 8)));
            out_.push_back(uint8_t(value));
        } else {
            out_.push_back(28);
            out_.push_back(uint8_t(value >> 8));
            out_.push_back(uint8_t(value));
        }
        ++pending_;
    }
    void op(uint8_t code) {
        out_.push_back(code);
        pending_ = 0;
    }
    size_t pending() const { return pending_; }
    std::vector<uint8_t> take() { return std::move(out_); }

private:
    int64_t onGrid(double coordinate) const {
        return wholeUnits_ ? std::llround(coordinate) * One : std::llround(coordinate * One);
    }

    // One operand, a step in fixed point: a whole number when it is one.
    bool operand(int64_t step) {
        if (step % One == 0 && std::llabs(step / One) <= 32767) {
            integer(int32_t(step / One));
            return true;
        }
        if (step < INT32_MIN || step > INT32_MAX) return false;
        uint32_t bits = uint32_t(int32_t(step));
        out_.push_back(255);
        for (int shift = 24; shift >= 0; shift -= 8) out_.push_back(uint8_t(bits >> shift));
        ++pending_;
        return true;
    }

    bool wholeUnits_;
    std::vector<uint8_t> out_;
    int64_t x_ = 0, y_ = 0;
    size_t pending_ = 0;
};

}  // namespace

Result<std::vector<uint8_t>> writeCharString(const GlyphPath& path, int advance, unsigned unitsPerEm) {
    CharStringWriter writer(unitsPerEm >= WholeUnitsFromEm);
    writer.integer(std::clamp(advance, 0, 32767));  // the width: the first operand of the first operator
    uint8_t open = 0;                               // the operator whose operands are on the stack
    auto flush = [&] {
        if (open) writer.op(open);
        open = 0;
    };
    for (const PathSegment& segment : path.segments) {
        using Kind = PathSegment::Kind;
        const uint8_t code = segment.kind == Kind::MoveTo   ? RMoveTo
                             : segment.kind == Kind::LineTo ? RLineTo
                                                            : RRCurveTo;
        const size_t operands = code == RRCurveTo ? 6 : 2;
        if (code != open || code == RMoveTo || writer.pending() + operands > MostOperands) flush();
        const int points = code == RRCurveTo ? 3 : 1;
        for (int i = 0; i < points; ++i)
            if (!writer.point(segment.points[i])) return fail(FailureKind::BadInput, "a glyph outline reaches too far");
        open = code;
    }
    flush();
    writer.op(EndChar);
    return writer.take();
}

}  // namespace folivex::webfont
