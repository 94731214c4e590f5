/*
 * A read-only text box that keeps the select-all and copy keys for itself while it has the focus,
 * and replaces the standard context menu with two entries of its own.
 */
#include "ui/SummaryBox.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

namespace folivex::ui {

SummaryBox::SummaryBox(QWidget* parent) : QTextEdit(parent) {
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setLineWrapMode(QTextEdit::WidgetWidth);
}

bool SummaryBox::event(QEvent* event) {
    // Ctrl+A here selects the box's text rather than ticking every row.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::SelectAll) || key->matches(QKeySequence::Copy)) {
            // Accepting a ShortcutOverride makes Qt send the keys to this widget as an ordinary
            // key press, so a window shortcut on the same keys does not fire.
            event->accept();
            return true;
        }
    }
    return QTextEdit::event(event);
}

void SummaryBox::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    QAction* copyAction = menu.addAction("C&opy", this, &QTextEdit::copy);
    copyAction->setEnabled(textCursor().hasSelection());
    menu.addAction("Select &All", this, &QTextEdit::selectAll);
    menu.exec(event->globalPos());
}

}  // namespace folivex::ui
