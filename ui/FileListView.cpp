/*
 * Shows PDF files as rows with a check box, name, size and date, fed by the file dialog, by drops
 * and by a folder search. All three routes end in appendRow, which enters the path in listed_, the
 * set that keeps a path from being listed twice; removing a row takes it out again. Search batches
 * pass through scanQueue_, drained by one loop even when a message box runs a nested event loop.
 * The check boxes decide what checkedFiles returns, while the first selected row is the file the
 * row commands act on.
 */
#include "ui/FileListView.h"

#include "platform/DesktopOpen.h"
#include "ui/CheckBoxHeader.h"
#include "ui/FileFacts.h"
#include "ui/FolderScan.h"
#include "ui/LocalPath.h"
#include "ui/SelectFolderDialog.h"

#include <QAbstractButton>
#include <QDragEnterEvent>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QProgressDialog>
#include <QStyle>
#include <QTimer>
#include <QUrl>

#include <sys/stat.h>

#include <algorithm>

namespace folivex::ui {

namespace {

enum Column { CheckColumn = 0, NameColumn = 1, SizeColumn = 2, DateColumn = 3 };
// The full path is stored under this role in the check column, because the name column holds just
// the file name as displayed.
constexpr int PathRole = Qt::UserRole;
constexpr int TooltipLength = 79;
constexpr int HintTopMargin = 10;
constexpr int ScanProgressDelayMs = 400;
const QString PdfFilter = QStringLiteral("PDF Files (*.pdf)");

// Without a slash lastIndexOf gives -1, so the whole text is returned; "/a/b.pdf" gives "b.pdf".
QString fileNameOf(const QString& path) { return path.mid(path.lastIndexOf(u'/') + 1); }

// Keeps the final slash: "/a/b.pdf" gives "/a/". Without a slash the result is empty.
QString folderOf(const QString& path) { return path.left(path.lastIndexOf(u'/') + 1); }

bool isFolder(const QString& path) {
    struct stat status {};
    // stat follows symbolic links, so a link to a folder counts as a folder; a path that cannot be
    // examined does not.
    return stat(pathToLocal(path).constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Open File's rule: the file name's text from its last dot on is ".pdf".
bool chosenFileIsPdf(const QString& path) {
    QString name = fileNameOf(path);
    qsizetype dot = name.lastIndexOf(u'.');
    // "Report.PDF" passes, while "a.pdf.bak" and a name without a dot do not.
    return dot >= 0 && name.mid(dot).toLower() == u".pdf";
}

// The drop rule: the path ends in "pdf" in any case.
bool droppedFileIsPdf(const QString& path) { return path.right(3).toLower() == u"pdf"; }

// A dropped URL's path with its bytes as the file system holds them.
QString localPathOfUrl(const QUrl& url) {
    // The empty result for a URL that is not a local file is skipped later by addDroppedFiles.
    if (!url.isLocalFile()) return {};
    // The fully encoded path is plain ASCII, and decoding its percent signs gives back single
    // bytes. A name that is not valid UTF-8 thus keeps its bytes, e.g. %E9 stays the one byte E9.
    QByteArray encoded = url.path(QUrl::FullyEncoded).toLatin1();
    return pathFromLocal(QByteArray::fromPercentEncoding(encoded));
}

void setCell(QTreeWidgetItem* item, int column, const QString& text, Qt::Alignment alignment) {
    item->setText(column, text);
    item->setTextAlignment(column, alignment | Qt::AlignVCenter);
    item->setToolTip(column, text.left(TooltipLength));
}

}  // namespace

FileListView::FileListView(QWidget* parent) : QTreeWidget(parent) {
    setUpColumns();
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(false);
    // Keeps the header box right when a single box is ticked by hand. Bulk changes set
    // updatingChecks_ and update the header themselves, once.
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem*, int column) {
        if (column == CheckColumn && !updatingChecks_) updateHeaderCheck();
    });
}

FileListView::~FileListView() = default;

QString FileListView::emptyListHint() { return QStringLiteral("Please select some pdf files or a directory."); }

void FileListView::setUpColumns() {
    header_ = new CheckBoxHeader(this);
    setHeader(header_);
    header_->setSectionsClickable(true);  // setHeader makes it follow sorting, which the list never does
    setColumnCount(4);
    setHeaderLabels(
        {QString(), QStringLiteral("File Name"), QStringLiteral("File Size"), QStringLiteral("Creation Date")});
    headerItem()->setTextAlignment(NameColumn, Qt::AlignLeft | Qt::AlignVCenter);
    headerItem()->setTextAlignment(SizeColumn, Qt::AlignRight | Qt::AlignVCenter);
    headerItem()->setTextAlignment(DateColumn, Qt::AlignRight | Qt::AlignVCenter);
    header_->setStretchLastSection(true);
    header_->setSectionResizeMode(CheckColumn, QHeaderView::Interactive);
    // A resize made by setColumnWidthsFrom is not the user's, and the date column changes by
    // itself as the stretched last section; neither may stop the columns from following the list's
    // width.
    connect(header_, &QHeaderView::sectionResized, this, [this](int column) {
        if (!sizingColumns_ && column != DateColumn) userSizedColumns_ = true;
    });
    connect(header_, &CheckBoxHeader::checkToggled, this,
            [this](bool checked) { setAllChecks(checked ? Qt::Checked : Qt::Unchecked); });
}

// Gives the least width for each column: its heading, and for size and date also a sample text as
// wide as the values expected. The date column adds room for a vertical scroll bar.
FileListView::ColumnNeeds FileListView::columnNeeds() const {
    QFontMetrics metrics(font());
    const int cellMargins = 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 12;
    auto atLeastHeading = [this](int column, int width) { return qMax(width, header_->sectionSizeHint(column)); };
    return {atLeastHeading(CheckColumn, 0), atLeastHeading(NameColumn, 0),
            atLeastHeading(SizeColumn, metrics.horizontalAdvance(QStringLiteral("9,999,999 KB")) + cellMargins),
            atLeastHeading(DateColumn, metrics.horizontalAdvance(QStringLiteral("00:00:00 00/00/0000")) + cellMargins) +
                style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this)};
}

int FileListView::minimumWidthNeeded() const {
    const ColumnNeeds needs = columnNeeds();
    // The frame is counted on both sides, which makes this an outer width like the one
    // setColumnWidthsFrom takes.
    return needs.check + needs.name + needs.size + needs.date + 2 * frameWidth();
}

// Shares the width out in 64ths of W (the outer width plus 11); the last
// column takes what is left. Where the font is wider than those shares
// allow, the size column, then the name column, give up room so that a
// whole creation date still fits beside a scroll bar; no column gets less
// than its heading.
void FileListView::setColumnWidthsFrom(int outerWidth) {
    const ColumnNeeds needs = columnNeeds();
    // An outer width of 629 gives w = 640 and shares of 50, 200 and 200, if the headings and
    // samples need no more.
    int w = outerWidth + 11;
    int check = qMax(needs.check, 5 * w / 64), name = qMax(needs.name, 20 * w / 64),
        size = qMax(needs.size, 20 * w / 64);
    int viewportWidth = outerWidth - 2 * frameWidth();
    // Continuing with a frame of 1: the viewport is 627, which leaves 177 for the date. If the
    // date needs 200, 23 are missing, and the size column gives up as much of that as it has above
    // its own need. Zero or less means that the date already fits.
    int missing = needs.date - (viewportWidth - check - name - size);
    if (missing > 0) {
        int fromSize = qBound(0, size - needs.size, missing);
        size -= fromSize;
        // The name column gives only what the size column could not, and stops at its own need;
        // whatever is still missing then stays missing.
        name -= qBound(0, missing - fromSize, name - needs.name);
    }
    // setColumnWidth raises sectionResized at once, and without this flag the handler would take
    // it for the user's doing.
    sizingColumns_ = true;
    setColumnWidth(CheckColumn, check);
    setColumnWidth(NameColumn, name);
    setColumnWidth(SizeColumn, size);
    sizingColumns_ = false;
    columnsSized_ = true;
}

void FileListView::showEvent(QShowEvent* event) {
    // The first show sets the widths; later shows leave them, so widths chosen by the user survive
    // hiding the list.
    if (!columnsSized_) setColumnWidthsFrom(width());
    QTreeWidget::showEvent(event);
}

// The shares follow the list's width until the user sizes a column.
void FileListView::resizeEvent(QResizeEvent* event) {
    QTreeWidget::resizeEvent(event);
    if (columnsSized_ && !userSizedColumns_) setColumnWidthsFrom(width());
}

void FileListView::paintEvent(QPaintEvent* event) {
    QTreeWidget::paintEvent(event);
    if (topLevelItemCount() > 0) return;
    // The rows area of a scrolling view is its viewport, so the hint must be painted there and not
    // on the list itself.
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Text));
    QRect area = viewport()->rect().adjusted(0, HintTopMargin, 0, 0);
    painter.drawText(area, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, emptyListHint());
}

// ---- adding -----------------------------------------------------------

void FileListView::addFiles(const QStringList& paths) {
    QStringList pdfs;
    for (const QString& path : paths) {
        // Paths with another ending are left out without a message.
        if (chosenFileIsPdf(path)) pdfs.append(path);
    }
    addInOrder(pdfs);
}

void FileListView::addDroppedFiles(const QStringList& paths) {
    QStringList pdfs;
    for (const QString& path : paths) {
        // The folder test is needed because the ending alone would let through a folder named
        // "old.pdf".
        if (!path.isEmpty() && !isFolder(path) && droppedFileIsPdf(path)) pdfs.append(path);
    }
    addInOrder(pdfs);
}

// Adds each path not listed yet; a listed one gets the duplicate message.
// The header box and the listeners hear of the new rows once, at the end.
void FileListView::addInOrder(const QStringList& paths) {
    int added = 0;
    for (const QString& path : paths) {
        // appendRow enters each path at once, so a path that occurs twice in `paths` is caught
        // here too.
        if (listed_.contains(path)) {
            reportDuplicate(path, false);
            continue;
        }
        appendRow(path);
        ++added;
    }
    // When all paths were duplicates nothing has changed, so listeners are not told.
    if (added == 0) return;
    updateHeaderCheck();
    emit rowsChanged();
}

// Shows the duplicate message and waits for the answer. During a search it offers a second button
// that ends the adding. The box belongs to the progress dialog while that is visible, so that it
// opens above it.
FileListView::DuplicateAnswer FileListView::reportDuplicate(const QString& path, bool duringScan) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Folivex"),
                    QStringLiteral("File: ") + displayPath(path) + QStringLiteral(" have been imported!"),
                    duringScan ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok,
                    scanProgress_ && scanProgress_->isVisible() ? static_cast<QWidget*>(scanProgress_) : this);
    box.setTextFormat(Qt::PlainText);  // a file name is never markup
    if (duringScan) box.button(QMessageBox::Cancel)->setText(QStringLiteral("Stop Adding"));
    // A counter rather than a flag: exec runs a nested event loop, in which a search batch may
    // open a second message while one for dropped files is still open.
    ++questionsOpen_;
    bool stop = box.exec() == QMessageBox::Cancel;
    --questionsOpen_;
    // Once the last question is answered, progress that came due in the meantime is shown.
    if (questionsOpen_ == 0 && scanProgressDue_) showScanProgress();
    return stop ? DuplicateAnswer::StopAdding : DuplicateAnswer::GoOn;
}

// The search's progress never covers an open question: while one is open
// it waits until the question is answered.
void FileListView::showScanProgress() {
    // Called by the timer set in scanFolder and again by reportDuplicate. The flag remembers that
    // the delay ran out while a question was open; a search that is over or stopped shows nothing.
    scanProgressDue_ = questionsOpen_ > 0;
    if (scanProgressDue_ || !scanProgress_ || scanProgress_->wasCanceled() || scanStopped_) return;
    scanProgress_->show();
}

// Adds one row without checking for duplicates or telling listeners. Callers must look in listed_
// first, and call updateHeaderCheck and emit rowsChanged after their last row.
void FileListView::appendRow(const QString& path) {
    listed_.insert(path);
    FileFacts facts = readFileFacts(path);
    // The item is filled before it joins the list, since an item without a view raises no
    // itemChanged.
    auto* item = new QTreeWidgetItem;
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setData(CheckColumn, PathRole, path);
    // New rows start ticked, so a file just added is among checkedFiles straight away.
    item->setCheckState(CheckColumn, Qt::Checked);
    setCell(item, NameColumn, displayPath(fileNameOf(path)), Qt::AlignLeft);
    setCell(item, SizeColumn, kilobytesNumber(facts.size) + QStringLiteral(" KB"), Qt::AlignRight);
    setCell(item, DateColumn, creationTimeText(facts.created), Qt::AlignRight);
    updatingChecks_ = true;
    addTopLevelItem(item);
    updatingChecks_ = false;
}

void FileListView::openFileDialog() {
    // Symbolic links are listed as themselves, not as what they point to.
    QStringList chosen = QFileDialog::getOpenFileNames(this, QStringLiteral("Open"), QString(), PdfFilter, nullptr,
                                                       QFileDialog::DontResolveSymlinks);
    if (chosen.isEmpty()) return;
    // Sent after the user has confirmed the dialog and before the first row is added; a cancelled
    // dialog sends nothing.
    emit addConfirmed();
    addFiles(chosen);
}

void FileListView::openDirectory() {
    if (isScanning()) return;
    SelectFolderDialog dialog(this, QStringLiteral("PDF Files (*.pdf)|*.pdf||"));
    if (dialog.exec() != QDialog::Accepted) return;
    emit addConfirmed();
    scanFolder(dialog.selectedFolder());
}

// ---- folder search ------------------------------------------------------

bool FileListView::isScanning() const { return scan_ != nullptr; }

void FileListView::scanFolder(const QString& folder) {
    // Tested here as well as in openDirectory, since this method can be called directly and the
    // dialog there runs an event loop before reaching it.
    if (isScanning()) return;
    scan_ = new FolderScan(this);
    scanStopped_ = false;
    scanAdded_ = 0;
    connect(scan_, &FolderScan::found, this, &FileListView::addScannedBatch);
    connect(scan_, &FolderScan::finished, this, &FileListView::onScanFinished);

    scanProgress_ = new QProgressDialog(this);
    scanProgress_->setWindowTitle(QStringLiteral("Folivex"));
    auto* label = new QLabel(scanProgress_);
    label->setTextFormat(Qt::PlainText);  // a folder name is never markup
    label->setAlignment(Qt::AlignCenter);
    scanProgress_->setLabel(label);
    scanFolder_ = displayPath(folder);
    scanProgress_->setLabelText(scanProgressText());
    scanProgress_->setMinimumWidth(420);
    scanProgress_->setCancelButtonText(QStringLiteral("Cancel"));
    // An equal minimum and maximum gives a busy indicator, as the number of files is not known
    // beforehand.
    scanProgress_->setRange(0, 0);
    scanProgress_->setWindowModality(Qt::WindowModal);
    connect(scanProgress_, &QProgressDialog::canceled, this, [this] {
        // Set besides cancelling the scan, so that batches still arriving are ignored and the
        // draining loop ends.
        scanStopped_ = true;
        if (scan_) scan_->cancel();
    });
    // Shown only for a search that takes a while.
    QTimer::singleShot(ScanProgressDelayMs, scanProgress_, [this] { showScanProgress(); });
    scan_->start(folder);
}

QString FileListView::scanProgressText() const {
    QString text = QStringLiteral("Searching %1 for PDF files...").arg(scanFolder_);
    if (scanAdded_ > 0) text += QStringLiteral("\n%1 added so far").arg(scanAdded_);
    return text;
}

void FileListView::addScannedBatch(const QStringList& paths) {
    if (scanStopped_) return;
    scanQueue_.append(paths);
    drainScanQueue();
}

// Adds the queued paths in order. A duplicate message runs a nested event
// loop in which more batches may arrive; they join the queue and this loop
// takes them, so rows keep their scan order.
void FileListView::drainScanQueue() {
    // A batch that arrives while a message is open has already been appended by addScannedBatch;
    // the outer loop sees it because it reads the queue's size anew on each turn.
    if (drainingScanQueue_) return;
    drainingScanQueue_ = true;
    int added = 0;
    // Painting is held back while rows are added, and switched on around a message so that the
    // list behind it is drawn properly.
    setUpdatesEnabled(false);
    while (scanQueueNext_ < scanQueue_.size() && !scanStopped_) {
        // The path is copied because the queue may grow, and move its contents, while the message
        // below is open.
        QString path = scanQueue_.at(scanQueueNext_++);
        if (!listed_.contains(path)) {
            appendRow(path);
            ++added;
            continue;
        }
        setUpdatesEnabled(true);
        if (reportDuplicate(path, true) == DuplicateAnswer::StopAdding) {
            scanStopped_ = true;
            if (scan_) scan_->cancel();
        }
        setUpdatesEnabled(false);
    }
    // After a stop this also throws away the paths that were not reached.
    scanQueue_.clear();
    scanQueueNext_ = 0;
    setUpdatesEnabled(true);
    drainingScanQueue_ = false;
    scanAdded_ += added;
    if (scanProgress_) scanProgress_->setLabelText(scanProgressText());
    if (added > 0) {
        updateHeaderCheck();
        emit rowsChanged();
    }
    // If the search finished while the loop was running, onScanFinished returned without doing
    // anything, so the ending is made up for here. This must follow the reset of
    // drainingScanQueue_, or it would be turned away again.
    if (scan_ && !scan_->isRunning()) onScanFinished(scanStopped_, 0);
}

void FileListView::onScanFinished(bool, int) {
    if (drainingScanQueue_ || scan_ == nullptr) return;  // the queue's loop ends the search
    // This may be running inside a signal of scan_, so the object must not be deleted on the spot.
    scan_->deleteLater();
    scan_ = nullptr;
    // The pending show timer has this dialog as its context, so deleting the dialog also cancels
    // the timer.
    delete scanProgress_;
    scanProgress_ = nullptr;
    scanProgressDue_ = false;
    emit scanFinished();
}

// ---- removing -----------------------------------------------------------

void FileListView::removeSelected() {
    // Removes one row per call, the topmost selected one, even when several are selected.
    int row = firstSelectedRow();
    if (row < 0) return;
    // takeTopLevelItem hands the item over to the caller, which is why it is deleted below, after
    // its path has been read. Taking the path out of listed_ lets the file be added again.
    QTreeWidgetItem* item = takeTopLevelItem(row);
    listed_.remove(item->data(CheckColumn, PathRole).toString());
    delete item;
    updateHeaderCheck();
    // The empty name tells listeners that the file they were showing is no longer current.
    emit currentFileChanged(QString());
    emit rowsChanged();
}

void FileListView::removeAll() {
    clear();
    // clear() removes the rows alone; paths left in listed_ would be refused as duplicates later.
    listed_.clear();
    updateHeaderCheck();
    emit currentFileChanged(QString());
    emit rowsChanged();
}

// ---- check boxes --------------------------------------------------------

void FileListView::setAllChecks(Qt::CheckState state) {
    // Without the flag each changed row would make the itemChanged handler walk the list again.
    updatingChecks_ = true;
    for (int row = 0; row < topLevelItemCount(); ++row) topLevelItem(row)->setCheckState(CheckColumn, state);
    updatingChecks_ = false;
    updateHeaderCheck();
}

void FileListView::checkAll() { setAllChecks(Qt::Checked); }

void FileListView::clearAll() { setAllChecks(Qt::Unchecked); }

void FileListView::invertChecks() {
    updatingChecks_ = true;
    for (int row = 0; row < topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = topLevelItem(row);
        item->setCheckState(CheckColumn, item->checkState(CheckColumn) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
    updatingChecks_ = false;
    updateHeaderCheck();
}

void FileListView::toggleCurrent() {
    int row = firstSelectedRow();
    if (row < 0) return;
    QTreeWidgetItem* item = topLevelItem(row);
    // updatingChecks_ is left alone here, so the itemChanged handler brings the header box up to
    // date.
    item->setCheckState(CheckColumn, item->checkState(CheckColumn) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

void FileListView::updateHeaderCheck() {
    int rows = topLevelItemCount();
    // An empty list gives an unticked header box; otherwise the loop ends at the first unticked
    // row.
    bool allTicked = rows > 0;
    for (int row = 0; row < rows && allTicked; ++row) allTicked = isChecked(row);
    header_->setChecked(allTicked);
}

bool FileListView::headerChecked() const { return header_->isChecked(); }

// ---- opening ------------------------------------------------------------

void FileListView::openFileDirectory() {
    QString path = currentFile();
    // The folder is opened with its trailing slash; with no row selected nothing happens.
    if (!path.isEmpty()) platform::openWithDesktop(pathToLocalString(folderOf(path)));
}

void FileListView::openWithAssociatedApp() {
    QString path = currentFile();
    if (!path.isEmpty()) platform::openWithDesktop(pathToLocalString(path));
}

// ---- reading --------------------------------------------------------------

int FileListView::rowCount() const { return topLevelItemCount(); }

QString FileListView::pathAt(int row) const {
    // topLevelItem gives null for a row out of range, which turns into an empty path here and into
    // "not ticked" in isChecked.
    QTreeWidgetItem* item = topLevelItem(row);
    return item ? item->data(CheckColumn, PathRole).toString() : QString();
}

bool FileListView::isChecked(int row) const {
    QTreeWidgetItem* item = topLevelItem(row);
    return item && item->checkState(CheckColumn) == Qt::Checked;
}

QStringList FileListView::checkedFiles() const {
    QStringList files;
    for (int row = 0; row < topLevelItemCount(); ++row) {
        // Goes by the boxes and not by the selection, and returns the files in row order.
        if (isChecked(row)) files.append(pathAt(row));
    }
    return files;
}

// The selection model promises no order, so the smallest row is searched for: with rows 5 and 2
// selected the result is 2, and with none it is -1.
int FileListView::firstSelectedRow() const {
    const QModelIndexList rows = selectionModel()->selectedRows(CheckColumn);
    int first = -1;
    for (const QModelIndex& index : rows) {
        if (first < 0 || index.row() < first) first = index.row();
    }
    return first;
}

QString FileListView::currentFile() const {
    int row = firstSelectedRow();
    return row < 0 ? QString() : pathAt(row);
}

// ---- mouse, keys and drops -------------------------------------------------

// Before the pop-up menu: the row under the pointer joins the selection and
// takes the focus; with no row there, every row is selected.
void FileListView::selectForContextMenu(const QPoint& position) {
    QModelIndex index = indexAt(position);
    if (!index.isValid()) {
        selectAll();
        return;
    }
    // Select adds to the selection without clearing it. With row 2 selected, a right click on row
    // 5 leaves both selected, and the commands still act on row 2.
    selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // NoUpdate moves the focus without touching the selection just made.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
}

void FileListView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        // The base class is not called, because its own handling would replace the selection.
        selectForContextMenu(event->position().toPoint());
        event->accept();
        return;
    }
    QTreeWidget::mousePressEvent(event);
}

void FileListView::mouseReleaseEvent(QMouseEvent* event) {
    // The base class goes first, so that the selection is settled before currentFile reads it.
    QTreeWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton) return;
    QString path = currentFile();
    if (!path.isEmpty()) emit currentFileChanged(path);
}

// Space and Ctrl+A belong to the window's Select Current Item and Select All
// Items commands, which tick boxes; the list neither toggles a box a second
// time nor selects every row (which would change the row commands act on).
void FileListView::keyPressEvent(QKeyEvent* event) {
    // Space with a modifier, such as Shift+Space, still goes to the base class.
    bool space = event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier;
    if (space || event->matches(QKeySequence::SelectAll)) {
        event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void FileListView::dragEnterEvent(QDragEnterEvent* event) {
    // Any drag with URLs is welcome at this point; which files count is decided after the drop.
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
    else event->ignore();
}

void FileListView::dragMoveEvent(QDragMoveEvent* event) {
    // Gives the same answer as dragEnterEvent, so the drop stays possible over rows and empty
    // space alike.
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
    else event->ignore();
}

void FileListView::dropEvent(QDropEvent* event) {
    if (!event->mimeData()->hasUrls()) {
        event->ignore();
        return;
    }
    QStringList paths;
    // URLs that are not local files become empty paths here, which addDroppedFiles leaves out.
    for (const QUrl& url : event->mimeData()->urls()) paths.append(localPathOfUrl(url));
    event->acceptProposedAction();
    addDroppedFiles(paths);
}

}  // namespace folivex::ui
