/*
 * Supplies the in-place editors of the tree's value column and sets up how both columns are drawn.
 * One editor is tracked at a time: createEditor records it with its row number, destroyEditor
 * clears the record, and the tree asks for both to tell a value being typed from a stored one. On
 * a commit the view calls setModelData, which stores editorValue under ValueRole; writing it on to
 * the conversion options is left to the tree's own commitData handler. Colour and picture rows get
 * no editor here, since the tree opens pop-ups for them.
 */
#include "ui/OptionDelegate.h"

#include "ui/NumberEditor.h"
#include "ui/OptionRows.h"
#include "ui/OptionTree.h"
#include "ui/Pictures.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

namespace folivex::ui {

namespace {

// RowRole is stored on column 0 only, so an index of the value column has to go through its
// sibling. An item without the role yields 0, for which optionRow throws.
const OptionRow& rowAt(const QModelIndex& index) {
    return optionRow(index.sibling(index.row(), 0).data(OptionTree::RowRole).toInt());
}

QIcon colourSwatch(const QColor& colour) {
    QPixmap pixmap(14, 14);
    pixmap.fill(colour);
    QPainter p(&pixmap);
    p.setPen(Qt::black);
    // A one-pixel pen outlines one pixel more than the given width and height, so 13 by 13 frames
    // the 14 by 14 pixmap exactly.
    p.drawRect(0, 0, 13, 13);
    return QIcon(pixmap);
}

}  // namespace

OptionDelegate::OptionDelegate(OptionTree* tree) : QStyledItemDelegate(tree), tree_(tree) {}

QWidget* OptionDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const {
    if (index.column() != 1) return nullptr;
    const OptionRow& row = rowAt(index);
    QWidget* editor = nullptr;
    switch (row.kind) {
    case EditorKind::List: {
        auto* combo = new QComboBox(parent);
        combo->addItems(row.choices);
        // A choice commits at once.
        auto* self = const_cast<OptionDelegate*>(this);
        // The activated signal comes from a user's choice and not from setCurrentIndex, so filling
        // the box in setEditorData commits nothing. The commit must come before the close: closing
        // leads to destroyEditor, which clears openEditor_, and setModelData would then ignore the
        // box.
        connect(combo, &QComboBox::activated, self, [self, combo] {
            emit self->commitData(combo);
            emit self->closeEditor(combo);
        });
        editor = combo;
        break;
    }
    case EditorKind::Number: editor = new NumberEditor(row.minimum, row.maximum, parent); break;
    case EditorKind::Text:
    case EditorKind::Password: {
        auto* line = new QLineEdit(parent);
        line->setFrame(false);
        if (row.kind == EditorKind::Password) line->setEchoMode(QLineEdit::Password);
        editor = line;
        break;
    }
    default: return nullptr;
    }
    // The editor lies over the painted cell, whose old value would otherwise show through it.
    editor->setAutoFillBackground(true);
    openEditor_ = editor;
    openRow_ = row.number;
    return editor;
}

void OptionDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
    // An earlier editor may be destroyed after a newer one has been recorded; the comparison keeps
    // the newer record.
    if (editor == openEditor_) {
        openEditor_ = nullptr;
        openRow_ = 0;
    }
    QStyledItemDelegate::destroyEditor(editor, index);
}

// Replaces the base method because the tree keeps its values under ValueRole, not under the edit
// role the base reads.
void OptionDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    QVariant value = index.data(OptionTree::ValueRole);
    if (auto* combo = qobject_cast<QComboBox*>(editor)) combo->setCurrentIndex(value.toInt());
    else if (auto* number = qobject_cast<NumberEditor*>(editor)) number->setValue(value.toInt());
    else if (auto* line = qobject_cast<QLineEdit*>(editor)) line->setText(value.toString());
}

// With no editor open the casts all give null and the result is an invalid QVariant.
QVariant OptionDelegate::editorValue() const {
    QWidget* editor = openEditor_;
    if (auto* combo = qobject_cast<QComboBox*>(editor)) return combo->currentIndex();
    if (auto* number = qobject_cast<NumberEditor*>(editor)) return number->value();
    if (auto* line = qobject_cast<QLineEdit*>(editor)) return line->text();
    return {};
}

void OptionDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    // editorValue reads the recorded editor, not the argument, so any other editor would store a
    // value that is not its own.
    if (editor != openEditor_) return;
    model->setData(index.sibling(index.row(), 1), editorValue(), OptionTree::ValueRole);
}

QSize OptionDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    return {size.width(), qMax(size.height(), 22)};
}

// Painting and the base sizeHint both pass through here, so what is set below affects column
// widths as well as looks.
void OptionDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    const OptionRow& row = rowAt(index);
    bool readOnly = index.sibling(index.row(), 0).data(OptionTree::ReadOnlyRole).toBool();
    // A read-only row keeps its enabled flag, so the style would not grey it; the disabled text
    // colour is put in by hand.
    if (readOnly) option->palette.setColor(QPalette::Text, option->palette.color(QPalette::Disabled, QPalette::Text));
    if (row.kind == EditorKind::Category && index.column() == 0) option->font.setBold(true);
    if (index.column() != 1 || !row.holdsValue()) return;
    QVariant value = index.data(OptionTree::ValueRole);
    option->features |= QStyleOptionViewItem::HasDisplay;  // the value's text counts in the size hint
    switch (row.kind) {
    // QStringList::value gives an empty string for a position outside the list, where indexing
    // would be out of bounds.
    case EditorKind::List: option->text = row.choices.value(value.toInt()); break;
    case EditorKind::Number: option->text = QString::number(value.toInt()); break;
    case EditorKind::Text: option->text = value.toString(); break;
    // One dot stands for each UTF-16 unit, so a value of length 6 shows as six dots.
    case EditorKind::Password: option->text = QString(value.toString().size(), QChar(0x25CF)); break;
    case EditorKind::Colour:
        option->text = colourText(value.value<QColor>());
        option->icon = colourSwatch(value.value<QColor>());
        option->decorationSize = QSize(14, 14);
        option->features |= QStyleOptionViewItem::HasDecoration;
        break;
    case EditorKind::Picture:
        option->text = row.choices.value(value.toInt());
        option->icon = QIcon(framePicture(value.toInt(), 16));
        option->decorationSize = QSize(16, 16);
        option->features |= QStyleOptionViewItem::HasDecoration;
        break;
    default: break;
    }
}

bool OptionDelegate::eventFilter(QObject* object, QEvent* event) {
    if (event->type() == QEvent::FocusOut && object == openEditor_) {
        // Only focus that moves on inside the tree commits; leaving the
        // option pane keeps the editor open with its value uncommitted.
        QWidget* now = QApplication::focusWidget();
        // The focus widget is null when the whole application loses focus, which counts as leaving
        // the tree. Returning false lets the editor handle the event itself but skips the base
        // filter, which would commit and close it.
        bool insideTree = now && (now == tree_ || tree_->isAncestorOf(now));
        if (!insideTree) return false;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

}  // namespace folivex::ui
