/*
 * Shows the label and description of one option row in a shaded box of fixed height, taking both
 * texts from optionRow().
 */
#include "ui/InfoPane.h"

#include "ui/OptionRows.h"
#include "ui/Pictures.h"

#include <QLabel>
#include <QVBoxLayout>

namespace folivex::ui {

InfoPane::InfoPane(QWidget* parent) : QFrame(parent), title_(new QLabel(this)), description_(new QLabel(this)) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setFixedHeight(50);
    // A child widget does not paint its own background by default; this makes the Window colour
    // set below visible.
    setAutoFillBackground(true);
    QPalette shade = palette();
    shade.setColor(QPalette::Window, BandColour);
    setPalette(shade);
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    description_->setWordWrap(true);
    description_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(1);
    layout->addWidget(title_);
    layout->addWidget(description_, 1);
}

void InfoPane::showRow(int row) {
    // Row 0 stands for no row: both labels are emptied and optionRow() is not called.
    title_->setText(row ? optionRow(row).label : "");
    description_->setText(row ? optionRow(row).description : "");
}

QString InfoPane::title() const { return title_->text(); }
QString InfoPane::description() const { return description_->text(); }

}  // namespace folivex::ui
