// The folder chooser of Open Directory: a file view of the folder being
// looked at (its subfolders and the files the filter lets through), a
// "Current Folder:" box that follows the view and can be typed into, and
// the Select rules: doubled separators are refused, a missing folder may be
// created, and the result always ends with "/".
#pragma once

#include <QDialog>

class QComboBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeView;

namespace folivex::ui {

class SelectFolderDialog : public QDialog {
    Q_OBJECT
public:
    // `filter`: "Name|patterns|Name|patterns||" pairs (patterns separated
    // by ";"), as "PDF Files (*.pdf)|*.pdf||". `startFolder` empty: the
    // process's current folder.
    SelectFolderDialog(QWidget* parent, const QString& filter, const QString& startFolder = QString());

    // After OK: the chosen folder, ending with "/".
    QString selectedFolder() const { return selected_; }
    QString viewedFolder() const { return viewed_; }
    void viewFolder(const QString& folder);

    static QString caption() { return QStringLiteral("Please Select a Folder"); }

public slots:
    void accept() override;

private:
    struct FilterEntry {
        QString name;
        QStringList patterns;
    };
    static QList<FilterEntry> parseFilter(const QString& filter);

    void buildControls();
    void layOutControls();
    void connectControls();
    void fillLookIn();
    void applyFilter(int index);
    void goUp();
    void onActivated(const QModelIndex& index);
    QString typedOrViewedPath() const;
    bool confirmFolder(const QString& path);

    QList<FilterEntry> filters_;
    QString viewed_;
    QString selected_;
    QFileSystemModel* model_ = nullptr;
    QComboBox* lookIn_ = nullptr;
    QToolButton* upButton_ = nullptr;
    QToolButton* homeButton_ = nullptr;
    QTreeView* view_ = nullptr;
    QLabel* pathLabel_ = nullptr;
    QLineEdit* pathBox_ = nullptr;
    QLabel* typeLabel_ = nullptr;
    QComboBox* typeList_ = nullptr;
    QPushButton* selectButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

}  // namespace folivex::ui
