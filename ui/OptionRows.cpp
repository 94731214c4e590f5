#include "ui/OptionRows.h"

#include <algorithm>
#include <limits>
#include <type_traits>
#include <stdexcept>

namespace folivex::ui {

namespace {

using job::ConvertOptions;
using K = EditorKind;
using Read = std::function<QVariant(const ConvertOptions&)>;
using Write = std::function<void(ConvertOptions&, const QVariant&)>;

// Accessors: how one row's value maps onto its option. Each takes a
// function that names the option in a ConvertOptions, const or not.

// A number, or a list position stored as an enumeration.
template <typename Field>
std::pair<Read, Write> whole(Field field) {
    return {[field](const ConvertOptions& o) { return QVariant(int(field(o))); },
            [field](ConvertOptions& o, const QVariant& v) {
                using Stored = std::remove_reference_t<decltype(field(o))>;
                field(o) = static_cast<Stored>(v.toInt());
            }};
}

// A yes/no shown as a list of two: `truePosition` is the choice meaning true.
template <typename Field>
std::pair<Read, Write> yesNo(Field field, int truePosition) {
    return {[field, truePosition](const ConvertOptions& o) { return QVariant(field(o) ? truePosition : 1 - truePosition); },
            [field, truePosition](ConvertOptions& o, const QVariant& v) { field(o) = v.toInt() == truePosition; }};
}

template <typename Field>
std::pair<Read, Write> text(Field field) {
    return {[field](const ConvertOptions& o) { return QVariant(QString::fromStdString(field(o))); },
            [field](ConvertOptions& o, const QVariant& v) { field(o) = v.toString().toStdString(); }};
}

template <typename Field>
std::pair<Read, Write> colour(Field field) {
    return {[field](const ConvertOptions& o) {
                platform::Rgb c = field(o);
                return QVariant(QColor(c.red, c.green, c.blue));
            },
            [field](ConvertOptions& o, const QVariant& v) {
                QColor c = v.value<QColor>();
                field(o) = platform::Rgb{uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue())};
            }};
}

#define OPTION(member) [](auto& o) -> auto& { return o.member; }

OptionRow heading(int number, int parent, const char* label, const char* description, EditorKind kind) {
    return {number, parent, label, description, kind, {}, 0, 0, {}, nullptr, nullptr};
}

OptionRow list(int number, int parent, const char* label, const char* description, QStringList choices,
               std::pair<Read, Write> access) {
    return {number, parent, label, description, K::List, std::move(choices), 0, 0, {}, access.first, access.second};
}

OptionRow numberRow(int number, int parent, const char* label, const char* description, int minimum, int maximum,
                    std::pair<Read, Write> access) {
    return {number, parent, label, description, K::Number, {}, minimum, maximum, {}, access.first, access.second};
}

OptionRow textRow(int number, int parent, const char* label, const char* description, EditorKind kind,
                  std::pair<Read, Write> access) {
    return {number, parent, label, description, kind, {}, 0, 0, {}, access.first, access.second};
}

OptionRow colourRow(int number, int parent, const char* label, const char* description, QColor automatic,
                    std::pair<Read, Write> access) {
    return {number, parent, label, description, K::Colour, {}, 0, 0, automatic, access.first, access.second};
}

const QStringList TrueFalse = {"True", "False"};  // "Ignore Images", "Jpeg Gray Scale"

std::vector<OptionRow> makeRows() {
    const QColor white(255, 255, 255);
    std::vector<OptionRow> rows = {
        heading(1, 0, "Output General Options", "General output options.", K::Category),
        list(2, 1, "Page Range", "Output page range.", {"All Pages", "Selected Pages"}, whole(OPTION(pageRange))),
        numberRow(3, 2, "Begin Page", "Begin page.", 1, 1000, whole(OPTION(startPage))),
        numberRow(4, 2, "End Page", "End page.", 1, 1000, whole(OPTION(endPage))),
        list(5, 1, "Page Zoom", "Page zoom.",
             {"1.0", "1.1", "1.2", "1.3", "1.4", "1.5", "1.6", "1.7", "1.8", "1.9", "2.0"}, whole(OPTION(pageZoom))),
        list(6, 1, "Open Results", "Open the result html file or directory when finished converting.", {"Yes", "No"},
             yesNo(OPTION(openResult), 0)),
        list(7, 1, "Hyperlinks", "Exchange .pdf links by .html.", {"Enable", "Disable"}, // The stored 1 produces links, so "Enable" is the choice that means true.
             yesNo(OPTION(writeLinks), 0)),
        heading(8, 0, "Output Html Options", "Html output options.", K::Category),
        list(9, 8, "Output Html Title", "Output html title.", {"Default Title", "Custom Title"}, yesNo(OPTION(useCustomTitle), 1)),
        textRow(10, 9, "Custom Title", "Please input your custom output html title.", K::Text, text(OPTION(customTitle))),
        textRow(11, 8, "Output Html KeyWords", "Output html keyWords in Meta tag.", K::Text, text(OPTION(page.keywords))),
        colourRow(12, 8, "Background", "Output html file background.", white, colour(OPTION(page.htmlBackground))),
        heading(13, 8, "Links Style", "Links style.", K::Group),
        colourRow(14, 13, "Links Color", "Links color.", QColor(51, 0, 255), colour(OPTION(page.linkColor))),
        colourRow(15, 13, "Visited Links Color", "Visited links color.", QColor(204, 0, 255), colour(OPTION(page.visitedLinkColor))),
        colourRow(16, 13, "Active Links Color", "Active links color.", QColor(255, 0, 0), colour(OPTION(page.activeLinkColor))),
        {17, 8, "Html Frame Structures", "Html document frame structures. Click to select a frame structure.",
         K::Picture,
         {"Page Index, Page Contents and Navigation", "Bookmarks, Page Contents  and Navigation",
          "Page Contents only - No frames"},
         0, 0, {}, whole(OPTION(page.frameStructure)).first, whole(OPTION(page.frameStructure)).second},
        list(18, 17, "Html Output Mode", "Html output mode.", {"Single Html Document", "Html Documents by Pages"},
             whole(OPTION(page.outputMode))),
        heading(19, 8, "BookMarks", "BookMarks style.", K::Group),
        colourRow(20, 19, "Background", "BookMarks background.", white, colour(OPTION(bookmarksBackground))),
        list(21, 19, "Font", "BookMarks font.",
             {"Helvetica, Arial, sans-serif", "Times New Roman, Times, serif", "Courier New, Courier, mono",
              "Verdana, Arial, Helvetica, sans-serif", "Geneva, Arial, Helvetica, sans-serif"},
             whole(OPTION(bookmarkFont))),
        heading(22, 8, "Navigation", "Navigation style.", K::Group),
        list(23, 22, "Align", "Align.", {"Left", "Right", "Center"}, whole(OPTION(navigationAlign))),
        colourRow(24, 22, "Background", "Navigation background.", white, colour(OPTION(navigationBackground))),
        heading(25, 0, "Output Images Options", "Images output options.", K::Category),
        list(26, 25, "Ignore Images", "Ignore images in pdf file.", TrueFalse, yesNo(OPTION(page.writeImages), 1)),
        list(27, 25, "Images Format", "Images format in html files.", {"png", "jpg", "bmp", "gif"},
             whole(OPTION(page.imagesFormat))),
        numberRow(28, 27, "Jpeg Quality (%)", "Jpeg quality in percent.", 1, 100, whole(OPTION(page.jpegQuality))),
        list(29, 27, "Jpeg Gray Scale", "Generate gray scale jpg images.", TrueFalse, yesNo(OPTION(page.greyJpeg), 0)),
        heading(30, 0, "PDF Security Options", "PDF security options.", K::Category),
        textRow(31, 30, "Owner Password", "Pdf file owner password.", K::Password, text(OPTION(ownerPassword))),
        textRow(32, 30, "User Password", "Pdf file user password.", K::Password, text(OPTION(userPassword))),
        list(33, 8, "Use PDF Fonts",
             "Show the text in the fonts embedded in the pdf file, as web fonts written beside the pages; "
             "text stays selectable. Fonts that cannot be used are replaced by similar installed fonts.",
             {"Yes", "No"}, yesNo(OPTION(page.usePdfFonts), 0)),
    };
    return rows;
}

#undef OPTION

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
    case K::List:
    case K::Picture: return qBound(0, value.toInt(), int(row.choices.size()) - 1);
    case K::Number: return qBound(row.minimum, value.toInt(), row.maximum);
    default: return value;
    }
}

int leadingInteger(const QString& text) {
    int i = 0;
    const int n = int(text.size());
    while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i].unicode() - '0');
        if (value > std::numeric_limits<int>::max()) value = std::numeric_limits<int>::max() + 1LL;
    }
    if (negative) value = -value;
    return int(std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

QString colourText(const QColor& colour) {
    return QString("RGB (%1, %2, %3)").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

}  // namespace folivex::ui
