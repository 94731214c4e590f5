/*
 * Draws a button from two pixmaps prepared in the constructor, bright and darkened; the enter and
 * leave events set hovered_ and request the repaint that picks between them.
 */
#include "ui/IconButton.h"

#include "ui/Pictures.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace folivex::ui {

IconButton::IconButton(const QPixmap& picture, const QString& toolTip, QWidget* parent)
    : QAbstractButton(parent), bright_(picture), dark_(darkened(picture)) {
    setToolTip(toolTip);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
}

void IconButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // A disabled button takes the dark picture even under the mouse, then QIcon derives the
    // disabled look from it.
    const QPixmap& shown = hovered_ && isEnabled() ? bright_ : dark_;
    QPixmap picture = isEnabled() ? shown : QIcon(shown).pixmap(shown.size(), QIcon::Disabled);
    // While pressed, the picture moves one pixel right and down.
    QPoint offset = isDown() ? QPoint(1, 1) : QPoint();
    p.drawPixmap(QRect(offset, size()), picture);
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &p, this);
    }
}

void IconButton::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void IconButton::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

}  // namespace folivex::ui
