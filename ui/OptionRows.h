// The option tree's rows, made from the option catalogue: label,
// description, kind of editor, choices or range, the automatic colour (the
// option's default), the greying rule, and how the row's value is read from
// and written to the conversion options as the tree holds it (QVariant).
#pragma once

#include "job/ConvertOptions.h"
#include "job/OptionCatalogue.h"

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
    int number;  // the row's job::OptionId, from 1 in tree order
    int parent;  // number of the parent row, 0 at the top level
    QString label;
    QString description;
    EditorKind kind;
    QStringList choices;  // list and picture rows, in list order
    int minimum = 0;      // number rows: the editor's range
    int maximum = 0;
    QColor automatic;  // colour rows: the option's default
    const job::OptionEntry* entry = nullptr;
    std::function<QVariant(const job::ConvertOptions&)> read;
    std::function<void(job::ConvertOptions&, const QVariant&)> write;

    bool holdsValue() const { return kind != EditorKind::Category && kind != EditorKind::Group; }
};

namespace row {
// Row numbers the tree's rules and its callers name.
using job::OptionId;
constexpr int PageRange = int(OptionId::PageRange), BeginPage = int(OptionId::StartPage),
              EndPage = int(OptionId::EndPage), PageZoom = int(OptionId::PageZoom),
              OpenResult = int(OptionId::OpenResult), Hyperlinks = int(OptionId::Hyperlinks),
              OutputTitle = int(OptionId::OutputTitle), CustomTitle = int(OptionId::CustomTitle),
              Keywords = int(OptionId::Keywords), LinksColor = int(OptionId::LinkColor),
              FrameStructures = int(OptionId::FrameStructure), OutputMode = int(OptionId::OutputMode),
              UsePdfFonts = int(OptionId::UsePdfFonts), ImagesFormat = int(OptionId::ImagesFormat),
              JpegQuality = int(OptionId::JpegQuality), JpegGrayScale = int(OptionId::JpegGrayScale),
              BackgroundResolution = int(OptionId::BackgroundResolution), OwnerPassword = int(OptionId::OwnerPassword),
              UserPassword = int(OptionId::UserPassword);
}  // namespace row

// The text the Custom Title row shows while the default title is chosen.
inline const QString DefaultCustomTitle =
    QString::fromStdString(*job::optionEntry(job::OptionId::CustomTitle).textWhileGreyed);

const std::vector<OptionRow>& optionRows();
const OptionRow& optionRow(int number);

// A row value made sane for showing: list positions to the nearest choice.
// Numbers stay as they are: the option keeps any integer.
QVariant saneValue(const OptionRow& row, const QVariant& value);

// A colour as the row shows it: "RGB (r, g, b)".
QString colourText(const QColor& colour);

}  // namespace folivex::ui
