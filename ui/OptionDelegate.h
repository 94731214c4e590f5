// Editors and presentation of the option tree's value column: a drop-down
// for list rows, a number field with arrows, plain and masked text fields,
// and the drawn values of colour and picture rows. A value is committed on
// Enter, on a choice, or when the focus moves on inside the tree; focus that
// leaves the tree altogether leaves the editor open, uncommitted.
#pragma once

#include <QPointer>
#include <QStyledItemDelegate>

namespace folivex::ui {

class OptionTree;

class OptionDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit OptionDelegate(OptionTree* tree);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The open editor and the row it edits (0 when none is open).
    QWidget* openEditor() const { return openEditor_; }
    int openRow() const { return openEditor_ ? openRow_ : 0; }
    // The value the open editor shows.
    QVariant editorValue() const;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    OptionTree* tree_;
    mutable QPointer<QWidget> openEditor_;
    mutable int openRow_ = 0;
};

}  // namespace folivex::ui
