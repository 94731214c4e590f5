/*
 * Shows the rows of optionRows() as a two-column tree and keeps them in step with a ConvertOptions
 * object held by reference, which must outlive the tree. build() makes one item per row and fills
 * it from the options. Clicks and keys go through openEditor(), which starts an in-place editor or
 * a pop-up. A new value then passes through commitRow(), which stores it in the item, writes it to
 * the options, updates the rows that depend on it and emits rowCommitted. Rows are numbered from
 * 1, and 0 stands for no row.
 */
#include "ui/OptionTree.h"

#include "ui/ColourPopup.h"
#include "ui/FramePicturePopup.h"
#include "ui/OptionDelegate.h"
#include "ui/OptionRows.h"
#include "ui/Pictures.h"

#include <QColorDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTreeWidgetItemIterator>

namespace folivex::ui {

OptionTree::OptionTree(job::ConvertOptions& options, QWidget* parent)
    : QTreeWidget(parent), options_(options), delegate_(new OptionDelegate(this)) {
    setObjectName("optionTree");
    setColumnCount(2);
    setHeaderHidden(true);
    // Has to come before the connect() to commitData below: Qt calls slots in connection order,
    // and the view's own slot, which stores the editor's value, is connected here.
    setItemDelegate(delegate_);
    // The view starts no editor by itself; openEditor() does it through editItem(), which needs no
    // trigger.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setIndentation(14);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    header()->setStretchLastSection(true);
    header()->setSectionResizeMode(0, QHeaderView::Interactive);
    // Runs after the view has written the editor's value into the row.
    connect(delegate_, &QAbstractItemDelegate::commitData, this, [this](QWidget* editor) {
        int row = delegate_->openRow();
        if (row && editor == delegate_->openEditor()) commitRow(row, itemOfRow(row)->data(1, ValueRole));
    });
    connect(this, &QTreeWidget::itemSelectionChanged, this, [this] {
        const QList<QTreeWidgetItem*> selected = selectedItems();
        emit rowSelected(selected.isEmpty() ? 0 : rowOf(selected.first()));
    });
    build();
}

void OptionTree::build() {
    // A child finds its parent by index in items_, so a parent row has to come before its children
    // and the numbers have to run from 1 without gaps: row 5 becomes items_[4]. Parent 0 means the
    // top level.
    for (const OptionRow& row : optionRows()) {
        QTreeWidgetItem* parent = row.parent ? items_[row.parent - 1] : invisibleRootItem();
        auto* item = new QTreeWidgetItem(parent);
        item->setText(0, row.label);
        item->setToolTip(0, row.label);  // the whole label where a narrow pane cuts it
        item->setData(0, RowRole, row.number);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        items_.push_back(item);
        if (row.kind == EditorKind::Category) item->setFirstColumnSpanned(true);
        if (row.holdsValue()) setRowValue(row.number, saneValue(row, row.read(options_)));
        setReadOnly(row.number, false);
    }
    // The rules need a second pass because they read the shown value of another row, which may
    // come later in the list.
    for (const OptionRow& row : optionRows())
        if (row.entry->enabledWhen) applyRules(int(row.entry->enabledWhen->option));
    expandAll();
}

// at() throws for 0, so the "no row" answer of rowOf() must not be passed on to here.
QTreeWidgetItem* OptionTree::itemOfRow(int row) const { return items_.at(row - 1); }

int OptionTree::rowOf(const QTreeWidgetItem* item) const { return item ? item->data(0, RowRole).toInt() : 0; }

QVariant OptionTree::shownValue(int row) const {
    // During an edit the item still holds the last stored value, so the editor is asked instead.
    if (delegate_->openRow() == row) return delegate_->editorValue();
    return itemOfRow(row)->data(1, ValueRole);
}

bool OptionTree::isReadOnly(int row) const { return itemOfRow(row)->data(0, ReadOnlyRole).toBool(); }

void OptionTree::setRowValue(int row, const QVariant& value) {
    itemOfRow(row)->setData(1, ValueRole, value);
    // An open editor is refreshed too; otherwise shownValue() would go on answering its old
    // content.
    if (delegate_->openRow() == row)
        delegate_->setEditorData(delegate_->openEditor(), indexFromItem(itemOfRow(row), 1));
}

// Keeps two marks in step: ReadOnlyRole, which isReadOnly() answers, and the editable flag,
// without which Qt opens no in-place editor.
void OptionTree::setReadOnly(int row, bool readOnly) {
    QTreeWidgetItem* item = itemOfRow(row);
    item->setData(0, ReadOnlyRole, readOnly);
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (optionRow(row).holdsValue() && !readOnly) flags |= Qt::ItemIsEditable;
    item->setFlags(flags);
}

void OptionTree::commitRow(int row, const QVariant& value) {
    // The item is updated before applyRules(), which works from the shown value, and the signal
    // comes last so that listeners find the item, the options and the dependent rows up to date.
    setRowValue(row, value);
    optionRow(row).write(options_, value);
    applyRules(row);
    viewport()->update();
    emit rowCommitted(row);
}

// The rows whose state follows the committed row's value: greyed unless
// it shows one of the values their rule names; a greyed text row with a
// stand-in text shows that instead of its option.
void OptionTree::applyRules(int committedRow) {
    auto shown = [this](job::OptionId id) -> job::OptionValue { return shownValue(int(id)).toInt(); };
    for (const OptionRow& row : optionRows()) {
        const job::OptionEntry& entry = *row.entry;
        // An option id doubles as its row number. Only rows that name the committed row directly
        // are touched.
        if (!entry.enabledWhen || int(entry.enabledWhen->option) != committedRow) continue;
        bool enabled = job::isEnabled(entry, shown);
        setReadOnly(row.number, !enabled);
        // A row that is enabled again takes its text back from options_.
        if (entry.textWhileGreyed)
            setRowValue(row.number, enabled ? row.read(options_) : QString::fromStdString(*entry.textWhileGreyed));
    }
}

void OptionTree::openEditor(int row, const QPoint& globalPos) {
    const OptionRow& info = optionRow(row);
    if (!info.holdsValue() || isReadOnly(row)) return;
    QTreeWidgetItem* item = itemOfRow(row);
    if (info.kind == EditorKind::Colour) {
        openColourPopup(row, globalPos);
    } else if (info.kind == EditorKind::Picture) {
        openPicturePopup(row, globalPos);
    } else if (delegate_->openRow() != row) {
        setCurrentItem(item, 1);
        editItem(item, 1);
    }
}

namespace {

// Places a pop-up with its top-left corner at the pointer, kept on screen.
void showBelow(QWidget* popup, const QPoint& globalPos, QWidget* owner) {
    // The checks below need the pop-up's final size.
    popup->adjustSize();
    QPoint at = globalPos;
    if (QScreen* screen = owner->screen()) {
        QRect area = screen->availableGeometry();
        // With an area from 0 to 1919 and a pop-up 200 wide, a pointer at x 1800 gives 1719.
        at.setX(qBound(area.left(), at.x(), area.right() - popup->width()));
        // Too low, it flips above the pointer: at y 1000, 150 high and with a bottom edge of 1039,
        // it moves to 850.
        if (at.y() + popup->height() > area.bottom()) at.setY(at.y() - popup->height());
    }
    popup->move(at);
    popup->show();
}

}  // namespace

ColourPopup* OptionTree::openColourPopup(int row, const QPoint& globalPos) {
    setCurrentItem(itemOfRow(row), 1);
    auto* popup = new ColourPopup(shownValue(row).value<QColor>(), optionRow(row).automatic, this);
    connect(popup, &ColourPopup::colourChosen, this, [this, row](const QColor& colour) { commitRow(row, colour); });
    // Queued, so that the modal colour dialog starts from the event loop and not inside the
    // pop-up's signal.
    connect(
        popup, &ColourPopup::moreColoursRequested, this, [this, row] { chooseMoreColours(row); }, Qt::QueuedConnection);
    showBelow(popup, globalPos, this);
    return popup;
}

void OptionTree::chooseMoreColours(int row) {
    QColor chosen = QColorDialog::getColor(shownValue(row).value<QColor>(), this, "Colors");
    // A cancelled dialog returns an invalid colour, and the row keeps its value.
    if (chosen.isValid()) commitRow(row, chosen);
}

FramePicturePopup* OptionTree::openPicturePopup(int row, const QPoint& globalPos) {
    setCurrentItem(itemOfRow(row), 1);
    auto* popup = new FramePicturePopup(shownValue(row).toInt(), optionRow(row).choices, this);
    connect(popup, &FramePicturePopup::structureChosen, this,
            [this, row](int structure) { commitRow(row, structure); });
    showBelow(popup, globalPos, this);
    return popup;
}

void OptionTree::readOptionsFromTree(job::ConvertOptions& options) const {
    // Unlike commitRow(), this runs no rules and emits nothing.
    for (const OptionRow& row : optionRows())
        if (row.holdsValue()) row.write(options, shownValue(row.number));
}

int OptionTree::pageRangeChoice() const { return shownValue(row::PageRange).toInt(); }

// options_ is not written here; the page reaches an options object once readOptionsFromTree() is
// called.
void OptionTree::showEndPage(int page) {
    setRowValue(row::EndPage, page);
    viewport()->update();
}

// F2 or Enter opens the current row's editor (or pop-up) from the keyboard.
void OptionTree::keyPressEvent(QKeyEvent* event) {
    QTreeWidgetItem* item = currentItem();
    bool opens = event->key() == Qt::Key_F2 || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // If the row's editor is already open, the key goes to the base class. A pop-up has no pointer
    // position to use here, so it gets the lower left corner of the value cell.
    if (opens && item && delegate_->openRow() != rowOf(item)) {
        QRect value = visualItemRect(item);
        openEditor(rowOf(item), viewport()->mapToGlobal(QPoint(columnViewportPosition(1), value.bottom())));
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

QSize OptionTree::sizeHint() const {
    int rows = 0;
    for (QTreeWidgetItemIterator it(const_cast<OptionTree*>(this)); *it; ++it) ++rows;
    // From here on this is a height in pixels: 30 rows of 20 pixels give 600.
    rows *= sizeHintForRow(0);  // the rows are all of one height
    const int frame = 2 * frameWidth();
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    return {sizeHintForColumn(0) + sizeHintForColumn(1) + scrollBar + frame, rows + frame};
}

// The labels take what they need; where the values would then be cut, the
// two columns give way in proportion to their needs.
void OptionTree::resizeEvent(QResizeEvent* event) {
    QTreeWidget::resizeEvent(event);
    // With labels of 200 and values of 150, a width of 400 leaves the labels their 200, while 280
    // gives them 280 * 200 / 350 = 160. The value column takes the rest as the stretched last
    // section.
    const int labels = sizeHintForColumn(0), values = sizeHintForColumn(1);
    const int width = viewport()->width();
    header()->resizeSection(0, labels + values <= width ? labels : width * labels / qMax(1, labels + values));
}

void OptionTree::mouseReleaseEvent(QMouseEvent* event) {
    QTreeWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton) return;
    QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid()) return;
    int row = rowOf(itemFromIndex(index));
    EditorKind kind = optionRow(row).kind;
    // In-place editors open from either column, so a click on the label starts them too.
    bool popupKind = kind == EditorKind::Colour || kind == EditorKind::Picture;
    if (popupKind && index.column() != 1) return;  // pop-ups open from the value itself
    openEditor(row, event->globalPosition().toPoint());
}

void OptionTree::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    int row = index.sibling(index.row(), 0).data(RowRole).toInt();
    // Painted before the base class draws the row, so that the label lands on top; starting at x 0
    // covers the indentation as well.
    if (row && optionRow(row).kind == EditorKind::Category)
        painter->fillRect(QRect(0, option.rect.top(), viewport()->width(), option.rect.height()), BandColour);
    QTreeWidget::drawRow(painter, option, index);
}

}  // namespace folivex::ui
