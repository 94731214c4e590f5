// Message boxes whose text is always shown as plain text: a file name or a
// typed path that looks like markup is shown as it is, never rendered.
#pragma once

#include <QMessageBox>

namespace folivex::ui {

// A modal box with the caption "Folivex"; answers the button pressed.
QMessageBox::StandardButton showPlainTextMessage(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                                 QMessageBox::StandardButtons buttons = QMessageBox::Ok);

}  // namespace folivex::ui
