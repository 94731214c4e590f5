/*
 * Builds a pop-up of checkable colour buttons over a fixed palette. The constructor passes the
 * automatic box and the palette cells through addChoice, which marks the first one matching the
 * current colour and wires its click to close the pop-up and then emit colourChosen. The "More
 * Colors..." button closes in the same way but only asks for the larger dialog. The pop-up deletes
 * itself on closing, so a caller must not keep its pointer afterwards.
 */
#include "ui/ColourPopup.h"

#include <QGridLayout>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace folivex::ui {

// Built on the first call and kept until the program ends, so the returned reference stays valid.
// The order of the entries is their order on screen, eight to a row.
const std::vector<NamedColour>& colourPalette() {
    static const std::vector<NamedColour> palette = {
        {"Black", {0, 0, 0}},
        {"Brown", {165, 42, 0}},
        {"Dark Olive Green", {0, 64, 64}},
        {"Dark Green", {0, 85, 0}},
        {"Dark Teal", {0, 0, 94}},
        {"Dark Blue", {0, 0, 139}},
        {"Indigo", {75, 0, 130}},
        {"Gray-80%", {40, 40, 40}},
        {"Dark Red", {139, 0, 0}},
        {"Orange", {255, 104, 32}},
        {"Dark Yellow", {139, 139, 0}},
        {"Green", {0, 147, 0}},
        {"Teal", {56, 142, 142}},
        {"Blue", {0, 0, 255}},
        {"Blue-Gray", {123, 123, 192}},
        {"Gray-50%", {102, 102, 102}},
        {"Red", {255, 0, 0}},
        {"Light Orange", {255, 173, 91}},
        {"Lime", {50, 205, 50}},
        {"Sea Green", {60, 179, 113}},
        {"Aqua", {127, 255, 212}},
        {"Light Blue", {125, 158, 192}},
        {"Violet", {128, 0, 128}},
        {"Gray-40%", {127, 127, 127}},
        {"Pink", {255, 192, 203}},
        {"Gold", {255, 215, 0}},
        {"Yellow", {255, 255, 0}},
        {"Bright Green", {0, 255, 0}},
        {"Turquoise", {64, 224, 208}},
        {"Skyblue", {192, 255, 255}},
        {"Plum", {72, 0, 72}},
        {"Gray-25%", {192, 192, 192}},
        {"Rose", {255, 228, 225}},
        {"Tan", {210, 180, 140}},
        {"Light Yellow", {255, 255, 224}},
        {"Pale Green ", {152, 251, 152}},
        {"Pale Turquoise", {175, 238, 238}},
        {"Pale Blue", {104, 131, 139}},
        {"Lavender", {230, 230, 250}},
        {"White", {255, 255, 255}},
    };
    return palette;
}

namespace {

constexpr int CellSize = 18;
constexpr int CellMargin = 2;

// Makes a square icon filled with the colour and edged in grey, so that white or pale cells still
// show against the background.
QIcon swatch(const QColor& colour, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(colour);
    QPainter p(&pixmap);
    p.setPen(QColor(128, 128, 128));
    // A one pixel pen draws a rectangle one pixel wider and higher than its size, so size - 1
    // keeps the right and bottom edges inside the pixmap.
    p.drawRect(0, 0, size - 1, size - 1);
    return QIcon(pixmap);
}

}  // namespace

ColourPopup::ColourPopup(const QColor& current, const QColor& automatic, QWidget* parent)
    : QFrame(parent, Qt::Popup), current_(current) {
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::StyledPanel);
    setStyleSheet("QToolButton { border: 1px solid transparent; padding: 0; }"
                  "QToolButton:hover { border: 1px solid #3060c0; }"
                  "QToolButton:checked { border: 1px solid black; background: #cfeafe; }"
                  "QPushButton { padding: 3px; }"
                  "QPushButton:checked { border: 1px solid black; background: #cfeafe; }");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(CellMargin * 2, CellMargin * 2, CellMargin * 2, CellMargin * 2);
    layout->setSpacing(4);

    auto* automaticBox = new QPushButton(swatch(automatic, 12), "Automatic", this);
    automaticBox->setObjectName("automatic");
    // Added before the palette cells, so when the automatic colour equals a palette colour and is
    // the current one, this box gets the mark and the cell does not.
    layout->addWidget(addChoice(automaticBox, automatic));

    auto* grid = new QGridLayout;
    grid->setSpacing(CellMargin);
    const std::vector<NamedColour>& palette = colourPalette();
    for (int i = 0; i < int(palette.size()); ++i) {
        auto* cell = new QToolButton(this);
        cell->setObjectName(QString("cell%1").arg(i));
        cell->setFixedSize(CellSize + CellMargin * 2, CellSize + CellMargin * 2);
        cell->setIcon(swatch(palette[i].colour, CellSize - 2));
        cell->setIconSize(QSize(CellSize - 2, CellSize - 2));
        cell->setToolTip(palette[i].name);
        // Entry 13 lands in row 1, column 5 (13 / 8 and 13 % 8, counted from 0).
        grid->addWidget(addChoice(cell, palette[i].colour), i / 8, i % 8);
    }
    layout->addLayout(grid);

    auto* more = new QPushButton("More Colors...", this);
    more->setObjectName("moreColors");
    connect(more, &QPushButton::clicked, this, [this] {
        // Closing comes first, so the pop-up is out of the way when a listener opens a dialog.
        // WA_DeleteOnClose deletes through the event loop, which leaves the object alive for the
        // emit.
        close();
        emit moreColoursRequested();
    });
    layout->addWidget(more);
}

QAbstractButton* ColourPopup::addChoice(QAbstractButton* button, const QColor& colour) {
    button->setCheckable(true);
    button->setFocusPolicy(Qt::NoFocus);
    // rgb() leaves out transparency, so colours that differ only in alpha count as equal. Once
    // marked_ is set, later matches stay unmarked.
    if (!marked_ && colour.rgb() == current_.rgb()) {
        button->setChecked(true);
        marked_ = button;
    }
    connect(button, &QAbstractButton::clicked, this, [this, colour, button] {
        // A click on a checkable button toggles it, so choosing the marked colour again would
        // untick it without this line.
        button->setChecked(true);
        close();
        emit colourChosen(colour);
    });
    return button;
}

}  // namespace folivex::ui
