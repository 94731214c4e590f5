// PLACEHOLDER until the file list widget of its own branch is merged: the
// list of PDF files with one check box per row, just enough for the window
// to host it. The full widget (columns, duplicate message, drop, folder
// scan) replaces this file and FileListView.cpp.
#pragma once

#include <QStringList>
#include <QTreeWidget>

namespace folivex::ui {

class FileListView : public QTreeWidget {
    Q_OBJECT
public:
    explicit FileListView(QWidget* parent = nullptr);

    void addFiles(const QStringList& paths);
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
    QStringList checkedFiles() const;
    QString currentFile() const;

signals:
    void rowsChanged();
    void currentFileChanged(const QString& path);
    // Open File or Open Directory was confirmed by the user.
    void addConfirmed();

private:
    bool contains(const QString& path) const;
    void setAllChecks(Qt::CheckState state);
};

}  // namespace folivex::ui
