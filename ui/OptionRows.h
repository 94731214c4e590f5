// The option tree's rows as one table: label, description, kind of editor,
// choices or range, the automatic colour, and how the row's value is read
// from and written to the conversion options. Everything the tree knows
// about a particular option lives here.
#pragma once

#include "job/ConvertOptions.h"

#include <QColor>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

namespace folivex::ui {

enum class EditorKind { Category, Group, List, Number, Text, Password, Colour, Picture };

// What a row's value is: a list, number or picture row holds an int (the
// list position or the number), a text or password row a QString, a colour
// row a QColor.
struct OptionRow {
    int number;  // 1..32, in creation order
    int parent;  // number of the parent row, 0 at the top level
    const char* label;
    const char* description;
    EditorKind kind;
    QStringList choices;   // list and picture rows, in list order
    int minimum = 0;       // number rows
    int maximum = 0;
    QColor automatic;      // colour rows
    std::function<QVariant(const job::ConvertOptions&)> read;
    std::function<void(job::ConvertOptions&, const QVariant&)> write;

    bool holdsValue() const { return kind != EditorKind::Category && kind != EditorKind::Group; }
};

namespace row {
// Row numbers the tree's rules name.
constexpr int PageRange = 2, BeginPage = 3, EndPage = 4, PageZoom = 5, OpenResult = 6, Hyperlinks = 7, OutputTitle = 9, CustomTitle = 10,
              Keywords = 11, LinksColor = 14, FrameStructures = 17, OutputMode = 18, ImagesFormat = 27, JpegQuality = 28,
              JpegGrayScale = 29, OwnerPassword = 31, UserPassword = 32;
}  // namespace row

// The text row 10 shows while the default title is chosen.
inline const QString DefaultCustomTitle = QStringLiteral("PDF Document Title");

const std::vector<OptionRow>& optionRows();
const OptionRow& optionRow(int number);

// A row value made sane for showing: list positions to the nearest choice,
// numbers to the nearest end of the range.
QVariant saneValue(const OptionRow& row, const QVariant& value);

// The integer read from the start of a number row's text: optional spaces
// and sign, then decimal digits; 0 without digits.
int leadingInteger(const QString& text);

// A colour as the row shows it: "RGB (r, g, b)".
QString colourText(const QColor& colour);

}  // namespace folivex::ui
