// The list of PDF files in the file pane: one row per file with a check
// box, the file's name, size and creation time. Files come in through Open
// File, Open Directory (a folder search on a worker thread) and drops from
// the desktop's file manager; a run converts the ticked rows.
//
// Paths are carried as LocalPath carries them (file names that are not
// valid UTF-8 keep their bytes); turn them into file-system names with
// ui::pathToLocal / pathToLocalString, not QFile::encodeName.
#pragma once

#include <QSet>
#include <QStringList>
#include <QTreeWidget>

class QProgressDialog;

namespace folivex::ui {

class CheckBoxHeader;
class FolderScan;

class FileListView : public QTreeWidget {
    Q_OBJECT
public:
    explicit FileListView(QWidget* parent = nullptr);
    ~FileListView() override;

    // Adds the paths whose extension is ".pdf" in any case, in order, as
    // Open File does; a path already listed shows the duplicate message.
    void addFiles(const QStringList& paths);
    // Adds dropped paths: folders are skipped, names ending in "pdf" in any
    // case are added.
    void addDroppedFiles(const QStringList& paths);
    // Searches `folder` and its subfolders on a worker thread, adding every
    // PDF found while the search runs; a progress dialog can cancel it.
    // Ignored while another search runs.
    void scanFolder(const QString& folder);
    bool isScanning() const;

    // The two add commands: their dialogs, then the adding.
    void openFileDialog();
    void openDirectory();
    void removeSelected();
    void removeAll();
    void toggleCurrent();
    void checkAll();
    void clearAll();
    void invertChecks();
    void openFileDirectory();
    void openWithAssociatedApp();

    int rowCount() const;
    QString pathAt(int row) const;
    bool isChecked(int row) const;
    // The paths of the ticked rows, in row order.
    QStringList checkedFiles() const;
    // The first selected row's path in row order, or empty.
    QString currentFile() const;
    bool headerChecked() const;

    static QString emptyListHint();

    // The narrowest width that shows every column's heading, a whole size
    // and a whole creation date beside a scroll bar.
    int minimumWidthNeeded() const;

signals:
    void rowsChanged();
    // A left click in the list with a row selected: write the summary of
    // `path`. An empty path after a remove command: empty the summary box.
    void currentFileChanged(const QString& path);
    // Open File or Open Directory was confirmed by the user (the progress
    // bars go back to "Waiting for converting.").
    void addConfirmed();
    // A folder search ended (also when cancelled).
    void scanFinished();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    enum class DuplicateAnswer { GoOn, StopAdding };

    void setUpColumns();
    void setColumnWidthsFrom(int outerWidth);
    struct ColumnNeeds {
        int check, name, size, date;  // date with the scroll bar beside it
    };
    ColumnNeeds columnNeeds() const;
    void addInOrder(const QStringList& paths);
    DuplicateAnswer reportDuplicate(const QString& path, bool duringScan);
    void appendRow(const QString& path);
    void addScannedBatch(const QStringList& paths);
    void drainScanQueue();
    void showScanProgress();
    void onScanFinished(bool cancelled, int unreadableFolders);
    QString scanProgressText() const;
    void setAllChecks(Qt::CheckState state);
    void updateHeaderCheck();
    int firstSelectedRow() const;
    void selectForContextMenu(const QPoint& position);

    CheckBoxHeader* header_ = nullptr;
    FolderScan* scan_ = nullptr;
    QProgressDialog* scanProgress_ = nullptr;
    int questionsOpen_ = 0;         // duplicate questions open now
    bool scanProgressDue_ = false;  // the progress waits for a question to be answered
    QSet<QString> listed_;
    QString scanFolder_;
    QStringList scanQueue_;
    qsizetype scanQueueNext_ = 0;
    bool drainingScanQueue_ = false;
    bool scanStopped_ = false;
    int scanAdded_ = 0;
    bool columnsSized_ = false;
    bool sizingColumns_ = false;
    bool userSizedColumns_ = false;  // a heading was dragged: the widths are the user's
    bool updatingChecks_ = false;
};

}  // namespace folivex::ui
