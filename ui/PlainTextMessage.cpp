/*
 * Shows a modal message box and returns the button that closed it.
 */
#include "ui/PlainTextMessage.h"

namespace folivex::ui {

QMessageBox::StandardButton showPlainTextMessage(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                                 QMessageBox::StandardButtons buttons) {
    QMessageBox box(icon, QStringLiteral("Folivex"), text, buttons, parent);
    // Qt's default, AutoText, would guess the format and render markup.
    box.setTextFormat(Qt::PlainText);
    return QMessageBox::StandardButton(box.exec());
}

}  // namespace folivex::ui
