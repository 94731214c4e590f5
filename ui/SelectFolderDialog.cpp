/*
 * A dialog for choosing a folder, with a file view, a list of parent folders and a path box for
 * typing. Each move goes through viewFolder(), which records the folder in viewed_ and brings the
 * view, the list and the box in line with it. Select runs accept(), which turns the typed text
 * into an absolute path, offers to create a missing folder and stores the result in selected_ with
 * a trailing slash. An optional filter string decides which files the view lists.
 */
#include "ui/SelectFolderDialog.h"

#include "ui/LocalPath.h"
#include "ui/NameOnlyIcons.h"
#include "ui/PlainTextMessage.h"

#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>

#include <sys/stat.h>

namespace folivex::ui {

namespace {

// stat() follows links, so a link whose target is gone counts as missing.
bool pathExists(const QString& path) {
    struct stat status {};
    return stat(pathToLocal(path).constData(), &status) == 0;
}

QString withSlash(const QString& folder) { return folder.endsWith(u'/') ? folder : folder + u'/'; }

// "~" and "~/..." name the home folder, as in a shell.
QString expandHome(const QString& path) {
    if (path == u"~") return QDir::homePath();
    // mid(1) keeps the slash: "~/docs" becomes the home path plus "/docs". A form like "~name" is
    // not expanded.
    if (path.startsWith(u"~/")) return QDir::homePath() + path.mid(1);
    return path;
}

}  // namespace

SelectFolderDialog::SelectFolderDialog(QWidget* parent, const QString& filter, const QString& startFolder)
    : QDialog(parent), filters_(parseFilter(filter)) {
    setWindowTitle(caption());
    // The controls must exist before they are laid out and connected. The type list is filled
    // before its signal is connected, so the first filter has to be applied by hand below.
    buildControls();
    layOutControls();
    connectControls();
    applyFilter(0);
    viewFolder(startFolder.isEmpty() ? QDir::currentPath() : startFolder);
    pathBox_->setFocus();
}

// Takes name and pattern list in turn, separated by "|": "Web|*.htm;*.html|Text|*.txt" gives two
// entries, the first with two patterns. An empty name ends the list, a name without patterns at
// the end is dropped, and an empty string gives no entries.
QList<SelectFolderDialog::FilterEntry> SelectFolderDialog::parseFilter(const QString& filter) {
    QList<FilterEntry> entries;
    const QStringList parts = filter.split(u'|');
    for (qsizetype at = 0; at + 1 < parts.size(); at += 2) {
        if (parts[at].isEmpty()) break;
        entries.append(FilterEntry{parts[at], parts[at + 1].split(u';', Qt::SkipEmptyParts)});
    }
    return entries;
}

void SelectFolderDialog::buildControls() {
    model_ = new QFileSystemModel(this);
    model_->setIconProvider(&nameOnlyIcons());
    // AllDirs exempts folders from the name filters, so one can still move through folders that
    // match no pattern.
    model_->setFilter(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot | QDir::Drives);
    // Files that do not match are hidden instead of greyed.
    model_->setNameFilterDisables(false);
    model_->setRootPath(QDir::rootPath());

    lookIn_ = new QComboBox(this);
    upButton_ = new QToolButton(this);
    upButton_->setIcon(style()->standardIcon(QStyle::SP_FileDialogToParent));
    upButton_->setToolTip(QStringLiteral("Up One Level"));
    homeButton_ = new QToolButton(this);
    homeButton_->setIcon(style()->standardIcon(QStyle::SP_DirHomeIcon));
    homeButton_->setToolTip(QStringLiteral("Home Folder"));

    view_ = new QTreeView(this);
    view_->setModel(model_);
    view_->setRootIsDecorated(false);
    // Folders do not unfold in place; activating one moves the whole view there through
    // onActivated().
    view_->setItemsExpandable(false);
    view_->setSortingEnabled(true);
    view_->sortByColumn(0, Qt::AscendingOrder);
    view_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    view_->header()->setStretchLastSection(false);

    pathLabel_ = new QLabel(QStringLiteral("Current Folder:"), this);
    pathBox_ = new QLineEdit(this);
    pathBox_->setObjectName(QStringLiteral("pathBox"));
    pathLabel_->setBuddy(pathBox_);
    // A model of its own, so that the completer offers folders only and the file type filter does
    // not affect it.
    auto* completerModel = new QFileSystemModel(this);
    completerModel->setIconProvider(&nameOnlyIcons());
    completerModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    completerModel->setRootPath(QDir::rootPath());
    pathBox_->setCompleter(new QCompleter(completerModel, this));

    typeLabel_ = new QLabel(QStringLiteral("Please Select the File Type:"), this);
    typeList_ = new QComboBox(this);
    for (const FilterEntry& entry : filters_) typeList_->addItem(entry.name);
    typeLabel_->setBuddy(typeList_);

    selectButton_ = new QPushButton(QStringLiteral("&Select"), this);
    selectButton_->setDefault(true);
    cancelButton_ = new QPushButton(QStringLiteral("Cancel"), this);
}

void SelectFolderDialog::layOutControls() {
    auto* grid = new QGridLayout(this);
    auto* lookInLabel = new QLabel(QStringLiteral("Look &in:"), this);
    lookInLabel->setBuddy(lookIn_);
    auto* top = new QHBoxLayout;
    top->addWidget(lookIn_, 1);
    top->addWidget(upButton_);
    top->addWidget(homeButton_);
    grid->addWidget(lookInLabel, 0, 0);
    grid->addLayout(top, 0, 1, 1, 2);
    grid->addWidget(view_, 1, 0, 1, 3);
    grid->addWidget(pathLabel_, 2, 0);
    grid->addWidget(pathBox_, 2, 1);
    grid->addWidget(selectButton_, 2, 2);
    // Without a filter the file type row is hidden, while Cancel keeps its place in it.
    bool hasFilter = !filters_.isEmpty();
    typeLabel_->setVisible(hasFilter);
    typeList_->setVisible(hasFilter);
    grid->addWidget(typeLabel_, 3, 0);
    grid->addWidget(typeList_, 3, 1);
    grid->addWidget(cancelButton_, 3, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);
    resize(620, 420);
}

void SelectFolderDialog::connectControls() {
    connect(selectButton_, &QPushButton::clicked, this, &SelectFolderDialog::accept);
    connect(cancelButton_, &QPushButton::clicked, this, &SelectFolderDialog::reject);
    connect(upButton_, &QToolButton::clicked, this, &SelectFolderDialog::goUp);
    connect(homeButton_, &QToolButton::clicked, this, [this] { viewFolder(QDir::homePath()); });
    connect(view_, &QTreeView::activated, this, &SelectFolderDialog::onActivated);
    // activated is sent only for a choice by the user, so the refill in fillLookIn() does not call
    // back into viewFolder(). The full path comes from the item data, as the text is just the
    // folder's name.
    connect(lookIn_, &QComboBox::activated, this,
            [this](int index) { viewFolder(lookIn_->itemData(index).toString()); });
    connect(typeList_, &QComboBox::currentIndexChanged, this, &SelectFolderDialog::applyFilter);
}

void SelectFolderDialog::applyFilter(int index) {
    // With no filters even index 0 is out of range, and the view goes on listing all files.
    if (index >= 0 && index < filters_.size()) model_->setNameFilters(filters_[index].patterns);
}

// Moving to a folder shows it in the view, the look-in list and the path box.
void SelectFolderDialog::viewFolder(const QString& folder) {
    QString clean = QDir::cleanPath(folder);
    // Anything that is not an existing folder is ignored, and the dialog stays where it was.
    if (clean.isEmpty() || !QFileInfo(clean).isDir()) return;
    viewed_ = clean;
    view_->setRootIndex(model_->index(clean));
    pathBox_->setText(withSlash(clean));
    fillLookIn();
    upButton_->setEnabled(clean != QDir::rootPath());
}

void SelectFolderDialog::fillLookIn() {
    lookIn_->clear();
    QDir folder(viewed_);
    QStringList chain;
    // Walks up until there is no parent: for "/srv/data" the chain is "/", "/srv", "/srv/data".
    // The current folder is therefore the last entry, which is selected below.
    do {
        chain.prepend(folder.absolutePath());
    } while (folder.cdUp());
    for (const QString& path : chain) {
        // The root has an empty file name, so its path is shown instead.
        QString name = path == QDir::rootPath() ? path : QFileInfo(path).fileName();
        lookIn_->addItem(style()->standardIcon(QStyle::SP_DirIcon), name, path);
    }
    lookIn_->setCurrentIndex(lookIn_->count() - 1);
}

void SelectFolderDialog::goUp() {
    QDir folder(viewed_);
    if (folder.cdUp()) viewFolder(folder.absolutePath());
}

void SelectFolderDialog::onActivated(const QModelIndex& index) {
    // Activating a file does nothing.
    if (model_->isDir(index)) viewFolder(model_->filePath(index));
}

QString SelectFolderDialog::typedOrViewedPath() const {
    QString typed = pathBox_->text();
    return typed.isEmpty() ? withSlash(viewed_) : typed;
}

// The Select rules. The dialog stays open when the path is refused or the
// folder cannot be made.
void SelectFolderDialog::accept() {
    QString path = expandHome(typedOrViewedPath());
    // Tested before the path is joined to the viewed folder; withSlash() then adds at most one
    // slash of its own.
    if (path.contains(QStringLiteral("//"))) {
        showPlainTextMessage(this, QMessageBox::Critical, QStringLiteral("Invalid directory"));
        return;
    }
    // With "/srv/data" on view, typing "out/" gives "/srv/data/out/"; the slash is cut off for the
    // checks and put back in selected_. The size test keeps "/" from becoming empty.
    if (QDir::isRelativePath(path)) path = withSlash(viewed_) + path;
    if (path.endsWith(u'/') && path.size() > 1) path.chop(1);
    if (!pathExists(path) && !confirmFolder(path)) return;
    selected_ = withSlash(path);
    QDialog::accept();
}

// A missing folder: offer to create it. False when creating it failed.
bool SelectFolderDialog::confirmFolder(const QString& path) {
    auto answer =
        showPlainTextMessage(this, QMessageBox::Question,
                             displayPath(path) + QStringLiteral("\n\nThe selected path isn't exist, create it?"),
                             QMessageBox::Yes | QMessageBox::No);
    // No still accepts the path, so the selected folder may not exist when the dialog closes.
    if (answer != QMessageBox::Yes) return true;
    // mkpath() also makes missing parent folders. Success is judged by looking for the path
    // afterwards, not by its return value.
    QDir().mkpath(path);
    if (pathExists(path)) return true;
    showPlainTextMessage(this, QMessageBox::Critical, QStringLiteral("Can not create directory\n") + displayPath(path));
    return false;
}

}  // namespace folivex::ui
