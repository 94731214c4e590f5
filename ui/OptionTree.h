// The option tree: every conversion option as a labelled row with an editor,
// grouped under four categories. Edits are written to the options when they
// are committed; readOptionsFromTree takes every row's shown value, committed
// or not, when a run starts.
#pragma once

#include "job/ConvertOptions.h"

#include <QTreeWidget>
#include <QVariant>

namespace folivex::ui {

class ColourPopup;
class FramePicturePopup;
class OptionDelegate;

class OptionTree : public QTreeWidget {
    Q_OBJECT
public:
    enum Role { RowRole = Qt::UserRole + 1, ValueRole, ReadOnlyRole };

    OptionTree(job::ConvertOptions& options, QWidget* parent = nullptr);

    QTreeWidgetItem* itemOfRow(int row) const;
    int rowOf(const QTreeWidgetItem* item) const;
    // The row on show: an open editor's value, else the row's value.
    QVariant shownValue(int row) const;
    bool isReadOnly(int row) const;
    // Opens the row's editor (or its pop-up under `globalPos`) as a click on
    // its value would; nothing for read-only rows, categories and groups.
    void openEditor(int row, const QPoint& globalPos = QPoint());
    ColourPopup* openColourPopup(int row, const QPoint& globalPos);
    FramePicturePopup* openPicturePopup(int row, const QPoint& globalPos);

    // Copies the shown value of every row into `options`.
    void readOptionsFromTree(job::ConvertOptions& options) const;
    // The list position row 2 shows.
    int pageRangeChoice() const;
    // Shows `page` in row 4 without committing it.
    void showEndPage(int page);

    OptionDelegate* optionDelegate() const { return delegate_; }

    // Wide enough for every label and value, tall enough for every row.
    QSize sizeHint() const override;

signals:
    void rowCommitted(int row);
    // The row whose description the information pane shows, 0 for none.
    void rowSelected(int row);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    void build();
    void setRowValue(int row, const QVariant& value);
    void setReadOnly(int row, bool readOnly);
    void commitRow(int row, const QVariant& value);
    void applyRules(int committedRow);
    void chooseMoreColours(int row);

    job::ConvertOptions& options_;
    OptionDelegate* delegate_;
    std::vector<QTreeWidgetItem*> items_;  // index = row number - 1
};

}  // namespace folivex::ui
