// PLACEHOLDER: see FileListView.h.
#include "ui/FileListView.h"

#include <QDesktopServices>
#include <QDirIterator>
#include <QFileDialog>
#include <QFileInfo>
#include <QUrl>

namespace folivex::ui {

namespace {
constexpr int PathColumn = 0;
}

FileListView::FileListView(QWidget* parent) : QTreeWidget(parent) {
    setColumnCount(1);
    setHeaderLabels({"File"});
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QTreeWidget::itemSelectionChanged, this, [this] { emit currentFileChanged(currentFile()); });
}

bool FileListView::contains(const QString& path) const {
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (topLevelItem(i)->data(PathColumn, Qt::UserRole).toString() == path) return true;
    return false;
}

void FileListView::addFiles(const QStringList& paths) {
    for (const QString& given : paths) {
        QString path = QFileInfo(given).absoluteFilePath();
        if (path.isEmpty() || contains(path)) continue;
        auto* item = new QTreeWidgetItem(this);
        item->setText(PathColumn, path);
        item->setData(PathColumn, Qt::UserRole, path);
        item->setCheckState(PathColumn, Qt::Checked);
    }
    emit rowsChanged();
}

void FileListView::openFileDialog() {
    QStringList paths = QFileDialog::getOpenFileNames(this, "Open", QString(), "PDF Files (*.pdf)");
    if (paths.isEmpty()) return;
    emit addConfirmed();
    addFiles(paths);
}

void FileListView::openDirectory() {
    QString folder = QFileDialog::getExistingDirectory(this);
    if (folder.isEmpty()) return;
    emit addConfirmed();
    QStringList found;
    QDirIterator it(folder, {"*.pdf", "*.PDF"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) found << it.next();
    addFiles(found);
}

void FileListView::removeSelected() {
    qDeleteAll(selectedItems());
    emit rowsChanged();
}

void FileListView::removeAll() {
    clear();
    emit rowsChanged();
}

void FileListView::toggleCurrent() {
    const QList<QTreeWidgetItem*> items = selectedItems();
    if (items.isEmpty()) return;
    QTreeWidgetItem* item = items.first();
    item->setCheckState(PathColumn, item->checkState(PathColumn) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

void FileListView::setAllChecks(Qt::CheckState state) {
    for (int i = 0; i < topLevelItemCount(); ++i) topLevelItem(i)->setCheckState(PathColumn, state);
}

void FileListView::checkAll() { setAllChecks(Qt::Checked); }
void FileListView::clearAll() { setAllChecks(Qt::Unchecked); }

void FileListView::invertChecks() {
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = topLevelItem(i);
        item->setCheckState(PathColumn, item->checkState(PathColumn) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
}

void FileListView::openFileDirectory() {
    QString path = currentFile();
    if (!path.isEmpty()) QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}

void FileListView::openWithAssociatedApp() {
    QString path = currentFile();
    if (!path.isEmpty()) QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

int FileListView::rowCount() const { return topLevelItemCount(); }

QStringList FileListView::checkedFiles() const {
    QStringList files;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = topLevelItem(i);
        if (item->checkState(PathColumn) == Qt::Checked) files << item->data(PathColumn, Qt::UserRole).toString();
    }
    return files;
}

QString FileListView::currentFile() const {
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (topLevelItem(i)->isSelected()) return topLevelItem(i)->data(PathColumn, Qt::UserRole).toString();
    return {};
}

}  // namespace folivex::ui
