#include "ui/OptionRows.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace folivex::ui {

namespace {

using job::ConvertOptions;
using K = EditorKind;
using Read = std::function<QVariant(const ConvertOptions&)>;
using Write = std::function<void(ConvertOptions&, const QVariant&)>;

// Accessors: how one row's value maps onto its option.
template <typename Int>
std::pair<Read, Write> whole(Int ConvertOptions::*member) {
    return {[member](const ConvertOptions& o) { return QVariant(int(o.*member)); },
            [member](ConvertOptions& o, const QVariant& v) { o.*member = Int(v.toInt()); }};
}

std::pair<Read, Write> text(std::string ConvertOptions::*member) {
    return {[member](const ConvertOptions& o) { return QVariant(QString::fromStdString(o.*member)); },
            [member](ConvertOptions& o, const QVariant& v) { o.*member = v.toString().toStdString(); }};
}

// Colour words hold red in the low byte: 0x00BBGGRR.
std::pair<Read, Write> colour(uint32_t ConvertOptions::*member) {
    return {[member](const ConvertOptions& o) {
                uint32_t w = o.*member;
                return QVariant(QColor(int(w & 0xFF), int((w >> 8) & 0xFF), int((w >> 16) & 0xFF)));
            },
            [member](ConvertOptions& o, const QVariant& v) {
                QColor c = v.value<QColor>();
                o.*member = uint32_t(c.red()) | uint32_t(c.green()) << 8 | uint32_t(c.blue()) << 16;
            }};
}

// "Hyperlinks": the stored 1 produces links, so the first choice, "Enable",
// stands for 1 and "Disable" for 0.
std::pair<Read, Write> hyperlinks() {
    return {[](const ConvertOptions& o) { return QVariant(o.hyperlinks != 0 ? 0 : 1); },
            [](ConvertOptions& o, const QVariant& v) { o.hyperlinks = v.toInt() == 0 ? 1 : 0; }};
}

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

const QStringList TrueFalse = {"True", "False"};

std::vector<OptionRow> makeRows() {
    using O = ConvertOptions;
    const QColor white(255, 255, 255);
    std::vector<OptionRow> rows = {
        heading(1, 0, "Output General Options", "General output options.", K::Category),
        list(2, 1, "Page Range", "Output page range.", {"All Pages", "Selected Pages"}, whole(&O::pageRange)),
        numberRow(3, 2, "Begin Page", "Begin page.", 1, 1000, whole(&O::startPage)),
        numberRow(4, 2, "End Page", "End page.", 1, 1000, whole(&O::endPage)),
        list(5, 1, "Page Zoom", "Page zoom.",
             {"1.0", "1.1", "1.2", "1.3", "1.4", "1.5", "1.6", "1.7", "1.8", "1.9", "2.0"}, whole(&O::pageZoom)),
        list(6, 1, "Open Results", "Open the result html file or directory when finished converting.", {"Yes", "No"},
             whole(&O::openResult)),
        list(7, 1, "Hyperlinks", "Exchange .pdf links by .html.", {"Enable", "Disable"}, hyperlinks()),
        heading(8, 0, "Output Html Options", "Html output options.", K::Category),
        list(9, 8, "Output Html Title", "Output html title.", {"Default Title", "Custom Title"}, whole(&O::outputTitle)),
        textRow(10, 9, "Custom Title", "Please input your custom output html title.", K::Text, text(&O::customTitle)),
        textRow(11, 8, "Output Html KeyWords", "Output html keyWords in Meta tag.", K::Text, text(&O::keywords)),
        colourRow(12, 8, "Background", "Output html file background.", white, colour(&O::htmlBackground)),
        heading(13, 8, "Links Style", "Links style.", K::Group),
        colourRow(14, 13, "Links Color", "Links color.", QColor(51, 0, 255), colour(&O::linkColor)),
        colourRow(15, 13, "Visited Links Color", "Visited links color.", QColor(204, 0, 255), colour(&O::visitedLinkColor)),
        colourRow(16, 13, "Active Links Color", "Active links color.", QColor(255, 0, 0), colour(&O::activeLinkColor)),
        {17, 8, "Html Frame Structures", "Html document frame structures. Click to select a frame structure.",
         K::Picture,
         {"Page Index, Page Contents and Navigation", "Bookmarks, Page Contents  and Navigation",
          "Page Contents only - No frames"},
         0, 0, {}, whole(&O::frameStructure).first, whole(&O::frameStructure).second},
        list(18, 17, "Html Output Mode", "Html output mode.", {"Single Html Document", "Html Documents by Pages"},
             whole(&O::outputMode)),
        heading(19, 8, "BookMarks", "BookMarks style.", K::Group),
        colourRow(20, 19, "Background", "BookMarks background.", white, colour(&O::bookmarksBackground)),
        list(21, 19, "Font", "BookMarks font.",
             {"Helvetica, Arial, sans-serif", "Times New Roman, Times, serif", "Courier New, Courier, mono",
              "Verdana, Arial, Helvetica, sans-serif", "Geneva, Arial, Helvetica, sans-serif"},
             whole(&O::bookmarkFont)),
        heading(22, 8, "Navigation", "Navigation style.", K::Group),
        list(23, 22, "Align", "Align.", {"Left", "Right", "Center"}, whole(&O::navigationAlign)),
        colourRow(24, 22, "Background", "Navigation background.", white, colour(&O::navigationBackground)),
        heading(25, 0, "Output Images Options", "Images output options.", K::Category),
        list(26, 25, "Ignore Images", "Ignore images in pdf file.", TrueFalse, whole(&O::ignoreImages)),
        list(27, 25, "Images Format", "Images format in html files.", {"png", "jpg", "bmp", "gif"},
             whole(&O::imagesFormat)),
        numberRow(28, 27, "Jpeg Quality (%)", "Jpeg quality in percent.", 1, 100, whole(&O::jpegQuality)),
        list(29, 27, "Jpeg Gray Scale", "Generate gray scale jpg images.", TrueFalse, whole(&O::jpegGrayScale)),
        heading(30, 0, "PDF Security Options", "PDF security options.", K::Category),
        textRow(31, 30, "Owner Password", "Pdf file owner password.", K::Password, text(&O::ownerPassword)),
        textRow(32, 30, "User Password", "Pdf file user password.", K::Password, text(&O::userPassword)),
    };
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
