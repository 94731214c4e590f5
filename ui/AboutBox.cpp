#include "ui/AboutBox.h"

#include "ui/Pictures.h"

#include <QFrame>
#include <QLabel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace folivex::ui {

namespace {

// 251 x 171 dialog units: a unit is a quarter of the average character
// width across and an eighth of the character height down.
QSize dialogUnits(const QFontMetrics& metrics, int across, int down) {
    return {across * metrics.averageCharWidth() / 4, down * metrics.height() / 8};
}

}  // namespace

AboutBox::AboutBox(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName("aboutBox");
    setAutoFillBackground(true);
    QPalette shade = palette();
    shade.setColor(QPalette::Window, BandColour);
    setPalette(shade);
    QSize size = dialogUnits(fontMetrics(), 251, 171);
    setFixedSize(size);

    auto* frame = new QFrame(this);  // a thin border, since the box has no frame of its own
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    frame->setGeometry(rect());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 12);
    auto* banner = new QLabel(this);
    banner->setPixmap(aboutBanner(size.width() - 16));
    layout->addWidget(banner);
    auto* line = new QFrame(this);
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    layout->addWidget(line);
    layout->addStretch(1);
    auto* product = new QLabel("Transfolio - Folivex 2.1", this);
    product->setObjectName("productLine");
    product->setAlignment(Qt::AlignCenter);
    QFont font = product->font();
    font.setBold(true);
    product->setFont(font);
    layout->addWidget(product);
    auto* note = new QLabel("Converts PDF documents into HTML pages.", this);
    note->setAlignment(Qt::AlignCenter);
    layout->addWidget(note);
    layout->addStretch(1);
}

// Enter closes the box as a click does (a dialog without buttons has no
// default button for it).
void AboutBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void AboutBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton) accept();
}

}  // namespace folivex::ui
