// The folder chooser's Select rules: doubled separators refused, a missing
// folder created on Yes (all levels) or taken as typed on No, a folder that
// cannot be made reported, and the result always ending with one "/".
#include "FilesTestSupport.h"
#include "support/ScratchFolder.h"
#include "ui/NameOnlyIcons.h"
#include "ui/SelectFolderDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QFileSystemModel>
#include <QTest>

#include <atomic>
#include <thread>

using folivex::test::MessageBoxAnswerer;
using folivex::ui::SelectFolderDialog;

// Opens real folder choosers and compares the path box, message boxes, visibility and result with
// what is expected. The Select rules are a table: selectRules_data fills it, and Qt Test runs
// selectRules once for each row. Each run builds its own scratch folder and dialog, so no row sees
// folders made by another. The last test turns from the dialog to the icon provider its views
// share, and asks it about a file on a separate thread.
class SelectFolderTest : public QObject {
    Q_OBJECT
private slots:
    void showsItsTextsAndFollowsTheViewedFolder();
    void selectRules_data();
    void selectRules();
    void viewsNeverReadAFileToNameItsType();
};

void SelectFolderTest::showsItsTextsAndFollowsTheViewedFolder() {
    folivex::test::ScratchFolder scratch;
    QString root = QString::fromStdString(scratch.path());
    QDir().mkpath(root + "/inner");
    folivex::test::writeFile(root + "/inner/a.pdf");
    folivex::test::writeFile(root + "/inner/b.txt");
    SelectFolderDialog dialog(nullptr, "PDF Files (*.pdf)|*.pdf||", root);
    QCOMPARE(dialog.windowTitle(), QString("Please Select a Folder"));
    QStringList buttons, labels;
    for (auto* button : dialog.findChildren<QPushButton*>()) buttons.append(button->text());
    for (auto* label : dialog.findChildren<QLabel*>()) labels.append(label->text());
    QVERIFY(buttons.contains("&Select"));
    QVERIFY(labels.contains("Current Folder:") && labels.contains("Please Select the File Type:"));
    auto* pathBox = dialog.findChild<QLineEdit*>("pathBox");
    // The start folder was given without a trailing slash; the box adds one.
    QCOMPARE(pathBox->text(), root + "/");
    dialog.viewFolder(root + "/inner");
    QCOMPARE(pathBox->text(), root + "/inner/");
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Only the saved picture needs this wait; no check depends on the file view being filled.
    QTest::qWait(300);  // the file view fills in the background
    folivex::test::saveShot(dialog, "folder-chooser");
}

void SelectFolderTest::selectRules_data() {
    QTest::addColumn<QString>("typed");  // "@" stands for the scratch folder
    // 0 means that no create question is expected in that row.
    QTest::addColumn<int>("answer");     // to the create question
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QString>("result");
    // Exact texts in the order shown, so an empty list also proves that no box appeared.
    QTest::addColumn<QStringList>("messages");
    // A folder that must exist afterwards; left empty, the check is skipped.
    QTest::addColumn<QString>("made");
    const QString ask = QStringLiteral("\n\nThe selected path isn't exist, create it?");
    QTest::newRow("missing, Yes: both levels made")
        << "@/New/Folder" << int(QMessageBox::Yes) << true << "@/New/Folder/" << QStringList{"@/New/Folder" + ask}
        << "@/New/Folder";
    QTest::newRow("typed trailing slash not doubled") << "@/Data/" << 0 << true << "@/Data/" << QStringList{} << "";
    QTest::newRow("doubled separator refused")
        << "@/Data//x" << 0 << false << "" << QStringList{"Invalid directory"} << "";
    QTest::newRow("missing, No: taken as typed")
        << "@/Nope" << int(QMessageBox::No) << true << "@/Nope/" << QStringList{"@/Nope" + ask} << "";
    // file.txt is a plain file, so no folder can be made below it. Yes therefore leads to a second
    // box, and the chooser stays open with an empty result.
    QTest::newRow("cannot be made") << "@/file.txt/sub" << int(QMessageBox::Yes) << false << ""
                                    << QStringList{"@/file.txt/sub" + ask, "Can not create directory\n@/file.txt/sub"}
                                    << "";
    QTest::newRow("empty box: the viewed folder") << "" << 0 << true << "@/Data/" << QStringList{} << "";
    QTest::newRow("relative to the viewed folder")
        << "sub" << int(QMessageBox::Yes) << true << "@/Data/sub/" << QStringList{"@/Data/sub" + ask} << "@/Data/sub";
}

void SelectFolderTest::selectRules() {
    QFETCH(QString, typed);
    QFETCH(int, answer);
    QFETCH(bool, closes);
    QFETCH(QString, result);
    QFETCH(QStringList, messages);
    QFETCH(QString, made);
    folivex::test::ScratchFolder scratch;
    QString root = QString::fromStdString(scratch.path());
    // Takes its text by value because replace changes the string in place. With a scratch folder
    // /tmp/s, "@/Data/" becomes "/tmp/s/Data/".
    auto fill = [&](QString text) { return text.replace(u'@', root); };
    QDir().mkpath(root + "/Data");
    folivex::test::writeFile(root + "/file.txt");

    SelectFolderDialog dialog(nullptr, "PDF Files (*.pdf)|*.pdf||", root + "/Data");
    dialog.show();
    dialog.findChild<QLineEdit*>("pathBox")->setText(fill(typed));
    // Set up before the click, because Select may open a box that needs an answer. The first
    // answer is for the create question, the second for the failure box that can follow it.
    MessageBoxAnswerer answerer({answer ? QMessageBox::StandardButton(answer) : QMessageBox::Ok, QMessageBox::Ok});
    for (auto* button : dialog.findChildren<QPushButton*>()) {
        if (button->text() == "&Select") QTest::mouseClick(button, Qt::LeftButton);
    }

    // A refused or failed choice must leave the chooser open for another try.
    QCOMPARE(dialog.isVisible(), !closes);
    QCOMPARE(dialog.selectedFolder(), fill(result));
    for (QString& message : messages) message = fill(message);
    QCOMPARE(answerer.texts, messages);
    if (!made.isEmpty()) QVERIFY(QFileInfo(fill(made)).isDir());
    // Checked in every row, though only the "missing, No" row types this path.
    QVERIFY(!QFileInfo::exists(root + "/Nope"));  // No creates nothing
}

// A file that never answers a read (as /proc/kmsg, for root) is named
// and drawn from its kind and name alone: asked on another thread, the
// answer must come at once.
void SelectFolderTest::viewsNeverReadAFileToNameItsType() {
    folivex::ui::SelectFolderDialog dialog(nullptr, QStringLiteral("PDF Files (*.pdf)|*.pdf||"));
    // Compares addresses: each model must use the one shared provider, which the rest of this test
    // then checks directly.
    for (auto* model : dialog.findChildren<QFileSystemModel*>())
        QVERIFY(model->iconProvider() == &folivex::ui::nameOnlyIcons());
    const QString silent = QStringLiteral("/proc/kmsg");
    if (!QFileInfo(silent).isReadable()) QSKIP("/proc/kmsg cannot be read here");
    // Atomic because the worker thread sets it while the test's thread polls it.
    std::atomic<bool> answered{false};
    std::thread([&answered, silent] {
        folivex::ui::nameOnlyIcons().type(QFileInfo(silent));
        folivex::ui::nameOnlyIcons().icon(QFileInfo(silent));
        answered = true;
    }).detach();  // a reader stuck in the file could not be joined
    // The time limit turns a blocked read into a failed test instead of a hang.
    QTRY_VERIFY_WITH_TIMEOUT(answered, 3000);
}

QTEST_MAIN(SelectFolderTest)
#include "SelectFolderTest.moc"
