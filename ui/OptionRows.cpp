#include "ui/OptionRows.h"

#include <stdexcept>

namespace folivex::ui {

namespace {

using job::OptionEntry;
using job::OptionKind;
using job::OptionValue;

EditorKind editorOf(OptionKind kind) {
    switch (kind) {
    case OptionKind::Category: return EditorKind::Category;
    case OptionKind::Group: return EditorKind::Group;
    case OptionKind::Choice:
    case OptionKind::YesNo: return EditorKind::List;
    case OptionKind::Picture: return EditorKind::Picture;
    case OptionKind::Number: return EditorKind::Number;
    case OptionKind::Text: return EditorKind::Text;
    case OptionKind::Password: return EditorKind::Password;
    case OptionKind::Colour: return EditorKind::Colour;
    }
    // Reached only by a value outside the enumerators; leaving out a default label lets compilers
    // warn when a new kind is not handled.
    return EditorKind::Group;
}

QVariant variantOf(const OptionValue& value) {
    if (auto* text = std::get_if<std::string>(&value)) return QString::fromStdString(*text);
    if (auto* colour = std::get_if<platform::Rgb>(&value)) return QColor(colour->red, colour->green, colour->blue);
    return int(job::intOf(value));
}

// The entry's kind, not the type inside the QVariant, picks the alternative. A QVariant that does
// not convert to an int becomes 0.
OptionValue valueOf(const OptionEntry& entry, const QVariant& value) {
    switch (entry.kind) {
    case OptionKind::Text:
    case OptionKind::Password: return value.toString().toStdString();
    case OptionKind::Colour: {
        QColor c = value.value<QColor>();
        return platform::Rgb{uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue())};
    }
    default: return int32_t(value.toInt());
    }
}

OptionRow rowOf(const OptionEntry& entry) {
    OptionRow row{int(entry.id),
                  int(entry.parent),
                  QString::fromStdString(entry.label),
                  QString::fromStdString(entry.information),
                  editorOf(entry.kind),
                  {},
                  entry.minimum,
                  entry.maximum,
                  {},
                  &entry,
                  nullptr,
                  nullptr};
    for (const std::string& choice : entry.choices) row.choices << QString::fromStdString(choice);
    if (!entry.holdsValue()) return row;
    if (entry.kind == OptionKind::Colour) row.automatic = variantOf(entry.get(job::ConvertOptions{})).value<QColor>();
    row.read = [&entry](const job::ConvertOptions& o) { return variantOf(entry.get(o)); };
    row.write = [&entry](job::ConvertOptions& o, const QVariant& v) { entry.set(o, valueOf(entry, v)); };
    return row;
}

std::vector<OptionRow> makeRows() {
    std::vector<OptionRow> rows;
    // Lookup goes by position, so the entries shown must carry the ids 1, 2, 3 and so on, in order
    // and without gaps.
    for (const OptionEntry& entry : job::optionCatalogue())
        if (entry.shownInTree()) rows.push_back(rowOf(entry));
    return rows;
}

}  // namespace

const std::vector<OptionRow>& optionRows() {
    static const std::vector<OptionRow> rows = makeRows();
    return rows;
}

const OptionRow& optionRow(int number) {
    const std::vector<OptionRow>& rows = optionRows();
    if (number < 1 || number > int(rows.size())) throw std::out_of_range("no option row of that number");
    return rows[number - 1];
}

QVariant saneValue(const OptionRow& row, const QVariant& value) {
    switch (row.kind) {
    case EditorKind::List:
    // With three choices 7 becomes 2 and -1 becomes 0. The list must not be empty, or the upper
    // bound falls below the lower.
    case EditorKind::Picture: return qBound(0, value.toInt(), int(row.choices.size()) - 1);
    default: return value;
    }
}

QString colourText(const QColor& colour) {
    return QString("RGB (%1, %2, %3)").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

}  // namespace folivex::ui
