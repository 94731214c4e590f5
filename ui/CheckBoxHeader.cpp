/*
 * Draws a check box over section 0 of a horizontal header and flips it on a click there. Both a
 * click and outside code go through setChecked, which repaints on a change, but only the click
 * emits checkToggled, so setting the box from code does not echo back as a request.
 */
#include "ui/CheckBoxHeader.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace folivex::ui {

CheckBoxHeader::CheckBoxHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionsClickable(true);
    setHighlightSections(false);
    connect(this, &QHeaderView::sectionClicked, this, &CheckBoxHeader::onSectionClicked);
}

void CheckBoxHeader::setChecked(bool checked) {
    if (checked == checked_) return;
    checked_ = checked;
    viewport()->update();
}

void CheckBoxHeader::onSectionClicked(int logicalIndex) {
    if (logicalIndex != 0) return;
    setChecked(!checked_);
    emit checkToggled(checked_);
}

void CheckBoxHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    painter->save();
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();
    if (logicalIndex != 0) return;

    QStyleOptionButton box;
    QRect indicator = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &box, this);
    // Where the rows' check boxes stand, so that the header box lines up with them.
    int left = rect.x() + style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    // Centres the box vertically: a section 24 pixels high with a 14 pixel indicator puts it 5
    // pixels down.
    box.rect = QRect(left, rect.y() + (rect.height() - indicator.height()) / 2, indicator.width(), indicator.height());
    box.state = QStyle::State_Enabled | (checked_ ? QStyle::State_On : QStyle::State_Off);
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, this);
}

}  // namespace folivex::ui
